#pragma once
// A file read once through one open: only a regular file (a FIFO or a device is refused without
// waiting on it), its size checked on the open file, and at most one byte past the cap read, so a
// file swapped or grown while it is read can never give more than the cap.
#include <cstddef>
#include <optional>
#include <string>

namespace promo {

struct CappedRead {
    size_t maxBytes;
    bool followLinks = true; // false: a symbolic link in the file's place is refused
};

// The contents, or nothing with the reason in *error ("PATH: not a regular file", "PATH: larger
// than N bytes", "cannot read PATH: REASON").
std::optional<std::string> readCapped(const std::string& path, CappedRead how, std::string* error);

} // namespace promo
