#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"

namespace tb {

Widget* Widget::create() {
    auto* w = new Widget();
    w->autorelease();
    return w;
}

Widget::Widget() = default;

// The node's own teardown takes the listener from the dispatcher.
Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        ensureListener();
        return;
    }
    // The dispatcher forgets the touch with the listener.
    unregisterListener();
    endHeldTouch();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
}

bool Widget::hitTest(Vec2 world) const {
    if (!enabled_) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return coversWorldPoint(world);
}

// Cleanup drops the listener (a node that leaves for good); a widget added again gets it back.
void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) ensureListener();
}

void Widget::onExit() {
    endHeldTouch();
    Node::onExit();
}

Affine Widget::centredOn(Size inner) const {
    Size s = getContentSize();
    return {1, 0, 0, 1, (s.width - inner.width) / 2, (s.height - inner.height) / 2};
}

RefPtr<Sprite> Widget::loadPicture(const std::string& file) {
    if (file.empty()) return nullptr;
    RefPtr<Sprite> picture = Sprite::create();
    if (!picture->initWithFile(file)) return nullptr;
    return picture;
}

void Widget::applyLook(Node& inner) const {
    inner.setFlippedX(isFlippedX());
    inner.setColor(getColor());
    inner.setOpacity(getOpacity());
}

void Widget::ensureListener() {
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->onTouchBegan = [this](Touch* t, Node*) { return onTouchBegan(*t); };
        listener_->onTouchMoved = [this](Touch* t, Node*) { onTouchMoved(*t); };
        listener_->onTouchEnded = [this](Touch* t, Node*) { onTouchEnded(*t); };
        listener_->onTouchCancelled = [this](Touch* t, Node*) { onTouchCancelled(*t); };
    }
    listener_->setSwallowTouches(swallow_);
    // The dispatcher clears the listener's node when it lets go of it.
    if (listener_->getNode()) return;
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::unregisterListener() {
    if (listener_) Director::instance().getEventDispatcher().removeEventListener(listener_.get());
}

void Widget::fire(TouchEventType type) {
    if (!callback_) return;
    // The callback may remove this widget or replace the scene, and may replace itself.
    RefPtr<Widget> keepAlive(this);
    TouchCallback callback = callback_;
    callback(this, type);
}

// One finger at a time: a second finger on a held widget is not taken, so it cannot click twice.
bool Widget::onTouchBegan(const Touch& t) {
    if (heldTouch_ || !hitTest(t.getLocation())) return false;
    heldTouch_ = t.id;
    leftDuringTouch_ = false;
    highlighted_ = true;
    fire(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(const Touch& t) {
    if (heldTouch_ != t.id) return;
    bool on = hitTest(t.getLocation());
    if (!on) leftDuringTouch_ = true;
    highlighted_ = on;
    fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(const Touch& t) {
    if (heldTouch_ != t.id) return;
    bool ended = !leftDuringTouch_ && hitTest(t.getLocation());
    endHeldTouch();
    fire(ended ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(const Touch& t) {
    if (heldTouch_ != t.id) return;
    endHeldTouch();
    fire(TouchEventType::CANCELED);
}

void Widget::endHeldTouch() {
    heldTouch_.reset();
    highlighted_ = false;
}

} // namespace tb
