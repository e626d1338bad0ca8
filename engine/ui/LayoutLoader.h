#pragma once
// Loads a widget tree from a layout file (docs/layout-format.md) through the file loader.
#include <cstddef>
#include <string>

namespace tb {

class Widget;

class LayoutLoader {
  public:
    // What a layout may hold, far above what a screen needs (docs/layout-format.md).
    static constexpr int MAX_DEPTH = 64;
    static constexpr size_t MAX_WIDGETS = 10000;
    static constexpr size_t MAX_STRING_BYTES = 4096;
    static constexpr size_t MAX_FILE_BYTES = 4 << 20;
    // An autoreleased root, or null with a log line naming the file and the problem for a missing,
    // malformed or oversized file, a missing or unknown kind, a value of the wrong type or out of
    // range, or a tree beyond the limits above. A refused file builds nothing.
    static Widget* load(const std::string& file);
    static Widget* loadFromString(const std::string& json, const std::string& nameForLog);
};

} // namespace tb
