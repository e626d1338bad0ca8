// The settings file: parsing keeps the well-formed entries of any text, and what it keeps
// serializes and parses back to the same entries.
#include "engine/io/SettingsFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::text(data, size);
    auto parsed = tb::SettingsFile::parse(text.c_str(), text.size());
    if (!parsed) return 0;
    std::string again = tb::SettingsFile::serialize(parsed->entries);
    auto reparsed = tb::SettingsFile::parse(again.c_str(), again.size());
    if (!reparsed || reparsed->entries != parsed->entries || !reparsed->dropped.empty()) std::abort();
    return 0;
}
