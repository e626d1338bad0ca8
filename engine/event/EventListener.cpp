/*
 * Creates listeners already autoreleased, so one that nothing retains is destroyed when the pool
 * drains.
 */
#include "engine/event/EventListener.h"

namespace tb {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener;
    listener->autorelease();
    return listener;
}

TouchListener* TouchListener::clone() const {
    // The copy keeps the default enabled state, so the clone of a disabled listener is enabled.
    TouchListener* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallow_ = swallow_;
    return copy;
}

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener;
    listener->autorelease();
    return listener;
}

} // namespace tb
