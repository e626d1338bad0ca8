/*
 * Walks a node tree in two ways. lines follows getChildren depth first and writes out each node,
 * hidden ones included, while forEachDrawn skips hidden subtrees and visits in drawing order,
 * which is what topmostVisibleWithTag builds on. worldBox and worldCentre both come from
 * worldBounds, so a box and its centre agree.
 */
#include "desktop/driver/NodeDump.h"

#include "engine/base/Trace.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace NodeDump {

namespace {

using tb::formatNumber;

std::string pair(float a, float b, char sep = ',') {
    return formatNumber(a) + sep + formatNumber(b);
}

// One line per node: a text with line breaks keeps them as "\n".
std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            // Carriage returns are dropped, so a text with "\r\n" shows a single "\n" mark and the
            // node stays on one line.
            out += c;
        }
    }
    return out;
}

void collect(const tb::Node& node, int depth, std::vector<std::string>& out) {
    out.push_back(line(node, depth));
    for (const tb::Node* child : node.getChildren())
        collect(*child, depth + 1, out);
}

struct Bounds {
    float minX, maxX, minY, maxY;
};

// Transforms all four corners, since under rotation any of them can be the outermost. A 100x50 box
// turned by 90 degrees gives bounds 50 wide and 100 high.
Bounds worldBounds(const tb::Node& node) {
    tb::Size size = node.getContentSize();
    tb::Affine m = node.nodeToWorldTransform();
    tb::Vec2 corners[4] = {m.apply({0, 0}), m.apply({size.width, 0}), m.apply({size.width, size.height}),
                           m.apply({0, size.height})};
    Bounds b{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const tb::Vec2& p : corners) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

} // namespace

std::string line(const tb::Node& node, int depth) {
    tb::Size size = node.getContentSize();
    tb::Vec2 anchor = node.getAnchorPoint();
    // The anchor is a fraction of the size: 0.5,0.5 on a 100x40 node is the local point 50,20.
    tb::Vec2 world = node.convertToWorldSpace({anchor.x * size.width, anchor.y * size.height});
    tb::Color3B c = node.getColor();
    std::string s = "node " + std::to_string(depth) + " " + node.className();
    s += " tag=" + std::to_string(node.getTag());
    s += " pos=" + pair(node.getPositionX(), node.getPositionY());
    s += " world=" + pair(world.x, world.y);
    s += " size=" + pair(size.width, size.height, 'x');
    s += " anchor=" + pair(anchor.x, anchor.y);
    s += " scale=" + pair(node.getScaleX(), node.getScaleY());
    s += " rot=" + formatNumber(node.getRotation());
    s += " z=" + std::to_string(node.getLocalZOrder());
    s += std::string(" visible=") + (node.isVisible() ? "1" : "0");
    s += " opacity=" + std::to_string(node.getOpacity());
    s += " color=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    s += std::string(" flip=") + (node.isFlippedX() ? "1" : "0");
    if (auto tex = node.dumpTexture()) s += " tex=" + oneLine(*tex);
    if (auto text = node.dumpText()) s += " text=" + oneLine(*text);
    return s;
}

std::vector<std::string> lines(const tb::Node& root) {
    std::vector<std::string> out;
    collect(root, 0, out);
    return out;
}

// Relies on getChildren being sorted by z. The second loop carries on from the i where the first
// stopped: with children at z -1, 0 and 2, the order is -1, the node, 0, 2.
void forEachDrawn(tb::Node& node, const std::function<void(tb::Node&)>& visit) {
    if (!node.isVisible()) return;
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        forEachDrawn(*children[i], visit);
    visit(node);
    for (; i < children.size(); ++i)
        forEachDrawn(*children[i], visit);
}

tb::Node* topmostVisibleWithTag(tb::Node& root, int tag) {
    tb::Node* found = nullptr;
    forEachDrawn(root, [&](tb::Node& node) {
        // Later visits are drawn on top, so overwriting found leaves the top-most match.
        if (node.getTag() == tag) found = &node;
    });
    return found;
}

tb::Rect worldBox(const tb::Node& node) {
    Bounds b = worldBounds(node);
    return {b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY};
}

tb::Vec2 worldCentre(const tb::Node& node) {
    Bounds b = worldBounds(node);
    return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
}

} // namespace NodeDump
