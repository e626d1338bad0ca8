/*
 * Turns the text lines of a node dump into records that can be searched by tag or class, and reads
 * widget positions from packaged layout files so that both can be compared. Missing fields, nodes
 * and files give empty or default values instead of errors.
 */
#include "tests/support/DumpQuery.h"

#include "desktop/driver/RunOptions.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

int DumpNode::tag() const {
    // A node without a tag field reads as 0, so searching for tag 0 also finds untagged nodes.
    return std::atoi(field("tag").c_str());
}

std::string DumpNode::field(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

tb::Vec2 DumpNode::pair(const std::string& key) const {
    std::string v = field(key);
    // Either separator is accepted: "12,30" gives (12, 30) and "960x540" gives (960, 540). Without
    // one the result is a default Vec2.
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
        // The text is cut off before the rest is split at spaces, since it may hold spaces and
        // equals signs itself. From "2 Label tag=7 text=a = b" the text is "a = b", and "2 Label
        // tag=7" is left to parse.
        size_t textAt = rest.find(" text=");
        if (textAt != std::string::npos) {
            node.fields["text"] = rest.substr(textAt + 6);
            rest.resize(textAt);
        }
        std::istringstream in(rest);
        in >> node.depth >> node.cls;
        std::string item;
        while (in >> item) {
            size_t eq = item.find('=');
            if (eq != std::string::npos) node.fields[item.substr(0, eq)] = item.substr(eq + 1);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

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
void collect(const nlohmann::json& widget, std::map<int, tb::Vec2>& out) {
    if (!widget.is_object()) return;
    if (widget.contains("tag") && widget.contains("position")) {
        const auto& p = widget["position"];
        // The position must be an array of two numbers. If a tag occurs twice, the widget visited
        // later wins, and parents are visited before their children.
        out[widget["tag"].get<int>()] = {p[0].get<float>(), p[1].get<float>()};
    }
    if (widget.contains("children")) {
        for (const auto& child : widget["children"])
            collect(child, out);
    }
}
} // namespace

std::map<int, tb::Vec2> layoutPositions(const std::string& layoutFile) {
    std::map<int, tb::Vec2> out;
    std::ifstream in(RunOptions::defaultAssetsDir() + "/" + layoutFile);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which ends
    // in an empty map.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("root")) return out;
    collect(doc["root"], out);
    return out;
}
