#pragma once
// Touches and keys from the platform's input thread, held until the game thread delivers them at the
// start of its next frame, in the order they came. Positions are frame pixels (origin top-left, y
// down), mapped to design points when they are delivered, through the view of that frame.
#include "engine/base/Geometry.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace tb {

class Director;

class InputQueue {
  public:
    // What a frame's worth of input may hold; later events are dropped (logged once) until a frame
    // takes them, so a host that stopped its frames cannot grow the queue without end.
    static constexpr size_t LIMIT = 4096;
    // What one frame delivers at most; the rest waits, in order, for the next frames. A burst of
    // taps (each of which may save the settings or switch the music) is spread over frames instead
    // of stalling one, and every tap still has its effect. More than hands give in a frame.
    static constexpr size_t FRAME_BUDGET = 32;

    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int id = 0; // the pointer of a touch, the engine's key code of a key
        Vec2 pixel; // touches only
        // The position is in design points already (a script's touch), not frame pixels.
        bool inPoints = false;
    };

    // Any thread.
    void push(const Event& event);
    void clear();
    size_t size() const;
    // The game thread: the queued events, up to FRAME_BUDGET of them, to the director's dispatcher, in
    // order.
    void deliver(Director& director);

  private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    bool overflowLogged_ = false;
};

} // namespace tb
