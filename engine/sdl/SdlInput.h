#pragma once
// Window input into the engine: the left mouse button is the finger (touch 0), Escape and Backspace
// are the back key (code 6). Positions go through Director::convertToGL.
#include "engine/base/Geometry.h"

#include <SDL.h>

#include <functional>

namespace tb {

class SdlWindow;

class SdlInput {
  public:
    enum class Kind { Down, Move, Up, Cancel, BackPressed, BackReleased };
    // Told of every input just before it is delivered, with its place in design points (a recorder).
    using Observer = std::function<void(Kind, Vec2)>;

    // Where the input goes instead of the engine's dispatcher (a platform's input queue).
    using Sink = std::function<void(Kind, Vec2)>;

    explicit SdlInput(const SdlWindow& window) : window_(window) {}
    // True when the event was input for the engine (and has been delivered).
    bool handle(const SDL_Event& event);
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void setSink(Sink sink) { sink_ = std::move(sink); }

  private:
    void deliver(Kind kind, Vec2 at = {}) const;

    const SdlWindow& window_;
    Observer observer_;
    Sink sink_;
    bool fingerDown_ = false;
};

} // namespace tb
