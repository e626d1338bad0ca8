#pragma once
// Where the controls of a screen lie, read from the node dump: the box of every visible node of the
// given classes (visible itself and all its ancestors), in design points. The box comes from the
// node's world anchor point, its content size and the scales down its ancestry; rotation is ignored.
#include "assets/DesignSize.h"
#include "desktop/driver/RunOptions.h"
#include "engine/base/Geometry.h"
#include "tests/support/DumpQuery.h"

#include <set>
#include <string>
#include <vector>

// A rectangle on screen, in points.
struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool inside(float width, float height) const {
        return left >= 0 && bottom >= 0 && right <= width && top <= height;
    }
};

struct ControlBox {
    int tag = 0;
    std::string cls;
    float left = 0, bottom = 0, right = 0, top = 0;
    bool overlaps(const ControlBox& other) const;
    std::string describe() const;
};

// `within`: only the nodes inside the last node of that class (a popup that takes every touch).
std::vector<ControlBox> visibleControls(const std::vector<DumpNode>& nodes,
                                        const std::set<std::string>& classes = {"Button"},
                                        const std::string& within = "");

// The frame sizes whose visible widths are those of the devices the game runs on, 4:3 to tall phones.
inline constexpr int SHAPE_WIDTHS[] = {720, 810, 854, 960, 1080, 1170, 1280};

// The runner's options for a frame of that width and the design height: a visible width of `width`.
inline RunOptions shapeOptions(int width) {
    RunOptions options;
    options.width = width;
    options.height = DesignSize::HEIGHT;
    return options;
}
