#pragma once
// Window input into the engine: the left mouse button is the finger (touch 0), Escape and Backspace
// are the back key (code 6). Positions go through Director::convertToGL.
#include <SDL.h>

namespace tb {

class SdlWindow;

class SdlInput {
  public:
    explicit SdlInput(const SdlWindow& window) : window_(window) {}
    // True when the event was input for the engine (and has been delivered).
    bool handle(const SDL_Event& event);

  private:
    const SdlWindow& window_;
    bool fingerDown_ = false;
};

} // namespace tb
