#pragma once
// Touch and key listeners. A listener attached with scene-graph priority is active only while its
// node is in the running scene; the top-most drawn node gets events first.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <functional>

namespace tb {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;      // current point, design coordinates (world space)
    Vec2 startLocation; // where it began
    Vec2 previousLocation;
    Vec2 getLocation() const { return location; }
};

class EventListener : public Ref {
  public:
    Node* getNode() const { return node_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

  protected:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
    size_t slot_ = 0; // the dispatcher's index of it while registered
};

// One touch at a time per listener: began claims it (returns true); moved, ended and cancelled
// then go to the claiming listener only. A swallowing listener that claims a touch hides it from
// the listeners below.
class TouchListener : public EventListener {
  public:
    static TouchListener* create();
    std::function<bool(Touch*, Node* target)> onTouchBegan;
    std::function<void(Touch*, Node* target)> onTouchMoved;
    std::function<void(Touch*, Node* target)> onTouchEnded;
    std::function<void(Touch*, Node* target)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    // A copy with the same callbacks and swallowing, attached to no node, so one listener can
    // serve several nodes (the target argument tells them apart).
    TouchListener* clone() const;

  private:
    bool swallow_ = false;
};

// Every key listener gets every key event, top-most first; no listener stops it.
class KeyListener : public EventListener {
  public:
    static KeyListener* create();
    std::function<void(int keyCode, Node* target)> onKeyPressed;
    std::function<void(int keyCode, Node* target)> onKeyReleased;
};

namespace KeyCode {
inline constexpr int BACK = 6; // the back key and Escape share it
}

} // namespace tb
