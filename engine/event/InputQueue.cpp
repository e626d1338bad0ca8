/*
 * Collects input events from any thread under a mutex and hands a limited batch per call to the
 * director's dispatcher. The batch is moved out first and delivered with the mutex released, so
 * handlers may push or clear without blocking on it, and what they push waits for a later call.
 */
#include "engine/event/InputQueue.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace tb {

void InputQueue::push(const Event& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (events_.size() >= LIMIT) {
        // The flag keeps a full queue from logging for every dropped event; clear and deliver
        // reset it, as both make room.
        if (!overflowLogged_) log("Input: %zu events wait for a frame; later ones are dropped", LIMIT);
        overflowLogged_ = true;
        return;
    }
    events_.push_back(event);
}

void InputQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    overflowLogged_ = false;
}

size_t InputQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
}

void InputQueue::deliver(Director& director) {
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (events_.size() <= FRAME_BUDGET) {
            events.swap(events_);
        } else {
            // Takes the oldest events and keeps the rest in order: of 40 waiting, 32 go now and 8
            // stay for the next call.
            events.assign(events_.begin(), events_.begin() + FRAME_BUDGET);
            events_.erase(events_.begin(), events_.begin() + FRAME_BUDGET);
        }
        overflowLogged_ = false;
    }
    EventDispatcher& dispatcher = director.getEventDispatcher();
    auto point = [&director](const Event& event) {
        // Converted one event at a time, just before its dispatch, so a view changed by an earlier
        // handler in the batch counts for the later ones.
        return event.inPoints ? event.pixel : director.convertToGL(event.pixel);
    };
    for (const Event& event : events) {
        switch (event.kind) {
        case Kind::TouchDown:
            dispatcher.touchBegan(event.id, point(event));
            break;
        case Kind::TouchMove:
            dispatcher.touchMoved(event.id, point(event));
            break;
        case Kind::TouchUp:
            dispatcher.touchEnded(event.id, point(event));
            break;
        case Kind::TouchCancel:
            dispatcher.touchCancelled(event.id);
            break;
        case Kind::KeyDown:
            dispatcher.keyPressed(event.id);
            break;
        case Kind::KeyUp:
            dispatcher.keyReleased(event.id);
            break;
        }
    }
}

} // namespace tb
