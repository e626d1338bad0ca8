#pragma once
// Reading the node dump and the packaged layouts in screen tests.
#include "engine/base/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct DumpNode {
    int depth = 0;
    std::string cls;
    std::map<std::string, std::string> fields; // tag, pos, world, size, scale, tex, text...
    int tag() const;
    tb::Vec2 pair(const std::string& key) const; // "pos" -> (x, y), "size" -> (w, h)
    std::string field(const std::string& key) const;
};

std::vector<DumpNode> parseDump(const std::vector<std::string>& lines);
// The first node with the tag, in drawing order.
std::optional<DumpNode> findTag(const std::vector<DumpNode>& nodes, int tag);
std::vector<DumpNode> findClass(const std::vector<DumpNode>& nodes, const std::string& cls);

// Positions by tag of every widget of a packaged layout file.
std::map<int, tb::Vec2> layoutPositions(const std::string& layoutFile);
