#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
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
    unregisterListener();
    highlighted_ = false;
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
    Affine toWorld = nodeToWorldTransform();
    // A widget scaled to nothing covers no point (its inverse would map everything to the origin).
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(toWorld.inverse().apply(world));
}

// Cleanup drops the listener (a node that leaves for good); a widget added again gets it back.
void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) ensureListener();
}

void Widget::onExit() {
    highlighted_ = false;
    Node::onExit();
}

Affine Widget::centredOn(Size inner) const {
    Size s = getContentSize();
    return {1, 0, 0, 1, (s.width - inner.width) / 2, (s.height - inner.height) / 2};
}

void Widget::applyLook(Node& inner) const {
    inner.setFlippedX(isFlippedX());
    inner.setColor(getColor());
    inner.setOpacity(getOpacity());
}

void Widget::ensureListener() {
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->onTouchBegan = [this](Touch* t, Node*) { return onTouchBegan(t->getLocation()); };
        listener_->onTouchMoved = [this](Touch* t, Node*) { onTouchMoved(t->getLocation()); };
        listener_->onTouchEnded = [this](Touch* t, Node*) { onTouchEnded(t->getLocation()); };
        listener_->onTouchCancelled = [this](Touch*, Node*) { onTouchCancelled(); };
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

bool Widget::onTouchBegan(Vec2 p) {
    if (!hitTest(p)) return false;
    leftDuringTouch_ = false;
    highlighted_ = true;
    fire(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Vec2 p) {
    bool on = hitTest(p);
    if (!on) leftDuringTouch_ = true;
    highlighted_ = on;
    fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Vec2 p) {
    bool ended = touchEnabled_ && !leftDuringTouch_ && hitTest(p);
    highlighted_ = false;
    fire(ended ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled() {
    highlighted_ = false;
    fire(TouchEventType::CANCELED);
}

} // namespace tb
