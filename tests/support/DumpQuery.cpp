/*
 * Turns the text lines of a node dump into records that tests can search by tag or class, and
 * reads the planned widget positions from a layout file to compare with. Parsing keeps every field
 * as text, and the accessors convert a field when it is asked for. A missing field is not an
 * error: it reads as empty text, 0 or a default point.
 */
#include "tests/support/DumpQuery.h"

#include "desktop/driver/RunOptions.h"
#include "engine/io/Json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// A node without a tag field gives 0, so a search for tag 0 finds it too.
int DumpNode::tag() const {
    return std::atoi(field("tag").c_str());
}

std::string DumpNode::field(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

tb::Vec2 DumpNode::pair(const std::string& key) const {
    std::string v = field(key);
    // Either separator works: "12,30" splits at the comma and "960x540" at the x.
    size_t comma = v.find_first_of(",x");
    if (comma == std::string::npos) return {};
    return {std::strtof(v.substr(0, comma).c_str(), nullptr),
            std::strtof(v.substr(comma + 1).c_str(), nullptr)};
}

std::vector<DumpNode> parseDump(const std::vector<std::string>& lines) {
    std::vector<DumpNode> nodes;
    for (const std::string& line : lines) {
        if (line.rfind("node ", 0) != 0) continue;
        DumpNode node;
        std::string rest = line.substr(5);
        // The text is cut off first because it may hold spaces and equals signs: in "tag=7 text=a
        // b=c" it is "a b=c", and only "tag=7" is left to be split.
        size_t textAt = rest.find(" text=");
        if (textAt != std::string::npos) {
            node.fields["text"] = rest.substr(textAt + 6);
            rest.resize(textAt);
        }
        std::istringstream in(rest);
        in >> node.depth >> node.cls;
        std::string item;
        while (in >> item) {
            // Only the first equals sign splits, so a value may contain more of them; a word
            // without one is dropped.
            size_t eq = item.find('=');
            if (eq != std::string::npos) node.fields[item.substr(0, eq)] = item.substr(eq + 1);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Returns a copy of the first match in dump order when several nodes share the tag.
std::optional<DumpNode> findTag(const std::vector<DumpNode>& nodes, int tag) {
    for (const DumpNode& node : nodes) {
        if (node.tag() == tag) return node;
    }
    return std::nullopt;
}

std::vector<DumpNode> findClass(const std::vector<DumpNode>& nodes, const std::string& cls) {
    std::vector<DumpNode> out;
    for (const DumpNode& node : nodes) {
        if (node.cls == cls) out.push_back(node);
    }
    return out;
}

namespace {
// Walks the widget tree depth first. A widget without a tag or a two-number position is left out,
// but its children are still visited; when a tag repeats, the last one visited wins.
void collect(const tb::Json& widget, std::map<int, tb::Vec2>& out) {
    const tb::Json* tag = widget.find("tag");
    const tb::Json* p = widget.find("position");
    if (tag && p && p->size() == 2)
        out[int(tag->integer())] = {float((*p)[0].number()), float((*p)[1].number())};
    if (const tb::Json* children = widget.find("children")) {
        for (const tb::Json& child : children->elements())
            collect(child, out);
    }
}
} // namespace

std::map<int, tb::Vec2> layoutPositions(const std::string& layoutFile) {
    std::map<int, tb::Vec2> out;
    std::ifstream in(RunOptions::defaultAssetsDir() + "/" + layoutFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<tb::Json> doc = tb::Json::parse(text.str());
    // A layout that does not parse or has no root gives an empty map.
    if (const tb::Json* root = doc ? doc->find("root") : nullptr) collect(*root, out);
    return out;
}
