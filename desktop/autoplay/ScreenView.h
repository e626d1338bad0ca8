#pragma once
// What the autoplay sees of a frame: the pictures drawn in the running scene, in drawing order, with
// their names, places and sizes, as the runner's node dump shows them. No field of a game is read.
#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {
class Node;
}

struct Picture {
    std::string kind; // the node's class name
    std::string tex;  // the picture's name; empty for nodes that draw none
    std::string text;
    tb::Rect box; // on screen, in design points
    tb::Vec2 centre;
    float scale = 1;
    int depth = 0;
    bool containsPoint(tb::Vec2 p) const { return box.containsPoint(p); }
};

class ScreenView {
  public:
    // The running scene's drawn pictures; turning is true while a page turn runs.
    static ScreenView read();
    static ScreenView of(tb::Node& root, tb::Size visible, bool turning);

    const std::vector<Picture>& pictures() const { return pictures_; }
    tb::Size visibleSize() const { return visible_; }
    bool turning() const { return turning_; }
    // Pictures whose name starts with prefix, in drawing order.
    std::vector<const Picture*> named(std::string_view prefix) const;
    const Picture* first(std::string_view prefix) const;
    bool shows(std::string_view prefix) const { return first(prefix) != nullptr; }
    // The picture's centre lies on the visible area, a margin inside its edges.
    bool onScreen(const Picture& picture, float margin = 0) const;

  private:
    std::vector<Picture> pictures_;
    tb::Size visible_;
    bool turning_ = false;
};

// "res/tupian2/pp_drag_1_2.png" -> "1_2": the numbers a picture's name ends with, the mark that
// pairs a piece with its outline.
std::string pictureKey(std::string_view tex);
