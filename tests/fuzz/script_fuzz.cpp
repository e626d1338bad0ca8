// The runner's script reader: lines within the caps, never an end of line inside one, the words of
// each line without blanks, and no more read than the script cap.
#include "desktop/driver/ScriptInterpreter.h"
#include "desktop/driver/ScriptReader.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t maxLine = 64, maxScript = 4096;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ScriptReader reader(in, maxLine, maxScript);
    std::string line;
    size_t total = 0;
    while (reader.next(&line)) {
        total += line.size() + 1;
        if (line.size() > maxLine || line.find('\n') != std::string::npos || total > maxScript + 1)
            std::abort();
        for (const std::string& word : ScriptInterpreter::words(line)) {
            if (word.empty() || word.find_first_of(" \t\r#") != std::string::npos) std::abort();
        }
    }
    if (reader.error().empty() && size > maxScript) std::abort();
    return 0;
}
