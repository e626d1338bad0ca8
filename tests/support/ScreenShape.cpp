/*
 * Turns a node dump into boxes of visible controls and tests two boxes for overlap.
 * visibleControls relies on each parent coming before its children in the dump, because it carries
 * scale and visibility down a stack indexed by depth.
 */
#include "tests/support/ScreenShape.h"

#include <algorithm>
#include <cstdio>

bool ControlBox::overlaps(const ControlBox& other) const {
    // Touching edges do not count: a shared border takes no touch from either.
    constexpr float slack = 0.5f;
    // Boxes must intrude by more than half a point on both axes: [0..10] and [9.6..20] stay apart,
    // as 10.1 is not below 10, while a left edge of 9.4 counts.
    return left + slack < other.right && other.left + slack < right && bottom + slack < other.top &&
           other.bottom + slack < top;
}

std::string ControlBox::describe() const {
    char text[160];
    std::snprintf(text, sizeof text, "%s %d [%.1f..%.1f] x [%.1f..%.1f]", cls.c_str(), tag, left, right,
                  bottom, top);
    return text;
}

std::vector<ControlBox> visibleControls(const std::vector<DumpNode>& nodes,
                                        const std::set<std::string>& classes, const std::string& within) {
    size_t first = 0;
    int withinDepth = -1;
    for (size_t i = 0; !within.empty() && i < nodes.size(); ++i) {
        if (nodes[i].cls != within) continue;
        first = i;
        withinDepth = nodes[i].depth;
    }
    struct Level {
        tb::Vec2 scale;
        bool visible;
    };
    std::vector<Level> chain; // by depth: the product of scales and visibility down to that node
    std::vector<ControlBox> out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const DumpNode& node = nodes[i];
        // Cuts the stack back to this node's ancestors: going from depth 3 to depth 1 leaves just
        // the entry of depth 0.
        chain.resize(node.depth);
        const Level parent = chain.empty() ? Level{{1, 1}, true} : chain.back();
        const tb::Vec2 scale = node.pair("scale");
        const Level self{{parent.scale.x * scale.x, parent.scale.y * scale.y},
                         parent.visible && node.field("visible") == "1"};
        // Pushed before the filters below, since a node that is left out still passes its scale
        // and visibility to its children.
        chain.push_back(self);
        if (withinDepth >= 0 && (i < first || (i > first && node.depth <= withinDepth))) continue;
        if (!self.visible || !classes.contains(node.cls)) continue;
        const tb::Vec2 world = node.pair("world"), size = node.pair("size"), anchor = node.pair("anchor");
        const float w = size.x * std::abs(self.scale.x), h = size.y * std::abs(self.scale.y);
        if (w <= 0 || h <= 0) continue;
        ControlBox box;
        box.tag = node.tag();
        box.cls = node.cls;
        // world is where the anchor point lies: x 300, anchor 0.5 and width 100 give a box from
        // 250 to 350.
        box.left = world.x - anchor.x * w;
        box.bottom = world.y - anchor.y * h;
        box.right = box.left + w;
        box.top = box.bottom + h;
        out.push_back(box);
    }
    return out;
}
