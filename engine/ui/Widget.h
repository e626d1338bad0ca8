#pragma once
// The widget base: touch enabling, a hit test on the on-screen rectangle, and touch events delivered
// to a callback. A touch that leaves the widget before it is lifted ends as cancelled, never ended.
#include "engine/scene/Node.h"

#include <functional>
#include <optional>
#include <string>

namespace tb {

class Sprite;
class TouchListener;
struct Touch;

class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();

    // A touch-enabled widget has a one-by-one listener with scene-graph priority on itself.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Swallowing (the default) hides a claimed touch from the widgets below.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    // A disabled widget takes no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether a world point lies on the widget's on-screen rectangle (0, 0, content size in node
    // space) while the widget and all its ancestors are visible and the widget is enabled.
    virtual bool hitTest(Vec2 world) const;
    // Pressed look: a finger that began on the widget is on it.
    bool isHighlighted() const { return highlighted_; }

    // Find a widget below this one (depth first, drawing order) by tag, of the wanted kind.
    template <class T = Widget> T* findByTag(int tag) const {
        return dynamic_cast<T*>(findDescendantByTag(tag));
    }

    void onEnter() override;
    void onExit() override;

  protected:
    Widget();
    ~Widget() override;
    // Translation that centres an inner picture of the given size on the content rectangle.
    Affine centredOn(Size inner) const;
    // A picture for the widget to draw itself; null when the name is empty or the file cannot be loaded.
    static RefPtr<Sprite> loadPicture(const std::string& file);
    // Gives an inner renderer (a picture or a text the widget draws itself) the widget's flip,
    // colour and opacity.
    void applyLook(Node& inner) const;

  private:
    bool onTouchBegan(const Touch& t);
    void onTouchMoved(const Touch& t);
    void onTouchEnded(const Touch& t);
    void onTouchCancelled(const Touch& t);
    void endHeldTouch();
    void ensureListener();
    void unregisterListener();
    void fire(TouchEventType type);

    TouchCallback callback_;
    RefPtr<TouchListener> listener_;
    bool touchEnabled_ = false, swallow_ = true, highlighted_ = false, enabled_ = true;
    std::optional<int> heldTouch_; // the id of the finger that began on the widget
    bool leftDuringTouch_ = false;
};

} // namespace tb
