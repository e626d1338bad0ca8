#pragma once
// The widget base: touch enabling, a hit test on the on-screen rectangle, and touch events delivered
// to a callback. A touch that leaves the widget before it is lifted ends as cancelled, never ended.
#include "engine/scene/Node.h"

#include <functional>

namespace tb {

class TouchListener;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    // Whether a world point lies on the widget's on-screen rectangle.
    virtual bool hitTest(Vec2 world) const;
    bool isHighlighted() const { return highlighted_; }

    // Find a widget below this one (depth first, drawing order) by tag, of the wanted kind.
    template <class T = Widget> T* findByTag(int tag) const { return dynamic_cast<T*>(findDescendantByTag(tag)); }

protected:
    Widget();
    ~Widget() override;
    void onEnter() override;
    void onExit() override;
    // Hooks for pressed looks.
    virtual void onPressStateChanged(bool /*pressed*/) {}

private:
    bool onTouchBegan(Vec2 p);
    void onTouchMoved(Vec2 p);
    void onTouchEnded(Vec2 p);
    void onTouchCancelled();
    void ensureListener();

    TouchCallback callback_;
    RefPtr<TouchListener> listener_;
    bool touchEnabled_ = false, swallow_ = true, highlighted_ = false;
};

} // namespace tb
