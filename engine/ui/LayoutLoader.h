#pragma once
// Loads a widget tree from a layout file (docs/layout-format.md) through the file loader.
#include <string>

namespace tb {

class Widget;

class LayoutLoader {
  public:
    static constexpr int MAX_DEPTH = 64;
    // An autoreleased root, or null with a log line naming the file and the problem for a missing or
    // malformed file, a missing or unknown kind, a value of the wrong type or a tree deeper than
    // MAX_DEPTH levels. A refused file builds nothing.
    static Widget* load(const std::string& file);
    static Widget* loadFromString(const std::string& json, const std::string& nameForLog);
};

} // namespace tb
