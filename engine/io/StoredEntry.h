#pragma once
// Where the bytes of one entry of a zip file lie, when it is stored (not compressed): an entry of an
// app's package can then be read in place, from its offset, as the asset manager does. Read from the
// central directory and the entry's local header; zip64 archives are not read.
#include <cstdint>
#include <optional>
#include <string>

namespace tb {

struct StoredEntry {
    uint64_t offset = 0, size = 0;

    // The entry named name in the zip file at path; nothing, with the reason in *problem, when the
    // file is not a zip, holds no such entry, or holds it compressed.
    static std::optional<StoredEntry> find(const std::string& path, const std::string& name,
                                           std::string* problem);
};

} // namespace tb
