/*
 * Turns SDL events into touches and back-key presses in design points. handle filters the events,
 * using fingerDown_ to admit one touch at a time, and deliver passes them to the observer, then to
 * the sink if one is set, otherwise to the director's dispatcher. The frame size is brought up to
 * date before a position is converted, so observer and receiver get the same point.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlWindow.h"

namespace tb {

namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

} // namespace

void SdlInput::deliver(Kind kind, Vec2 at) const {
    if (observer_) observer_(kind, at);
    if (sink_) {
        sink_(kind, at);
        return;
    }
    EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
    switch (kind) {
    case Kind::Down:
        dispatcher.touchBegan(0, at);
        break;
    case Kind::Move:
        dispatcher.touchMoved(0, at);
        break;
    case Kind::Up:
        dispatcher.touchEnded(0, at);
        break;
    case Kind::Cancel:
        dispatcher.touchCancelled(0);
        break;
    case Kind::BackPressed:
        dispatcher.keyPressed(KeyCode::BACK);
        break;
    case Kind::BackReleased:
        dispatcher.keyReleased(KeyCode::BACK);
        break;
    }
}

bool SdlInput::handle(const SDL_Event& event) {
    Director& director = Director::instance();
    // Through the view the frame is drawn with: the window's size now, whichever resize events
    // came before.
    auto at = [&](int x, int y) {
        const Size pixels = window_.pixelSize();
        if (!(pixels == director.getFrameSize())) director.setFrameSize(pixels);
        return director.convertToGL(window_.toPixels(x, y));
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the finger is down is refused: a touch must end by Up or Cancel
        // before the next begins.
        if (event.button.button != SDL_BUTTON_LEFT || fingerDown_) return false;
        fingerDown_ = true;
        deliver(Kind::Down, at(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEMOTION:
        // Motion without the button held is hovering, which has no counterpart in touches.
        if (!fingerDown_) return false;
        deliver(Kind::Move, at(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_) return false;
        fingerDown_ = false;
        deliver(Kind::Up, at(event.button.x, event.button.y));
        return true;
    case SDL_WINDOWEVENT:
        // A finger cannot stay down while the window loses focus.
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST || !fingerDown_) return false;
        // Cleared here, so the button's later release is ignored instead of ending a touch already
        // cancelled.
        fingerDown_ = false;
        deliver(Kind::Cancel);
        return true;
    case SDL_KEYDOWN:
        // A held key repeats its down event; the first one alone counts as a press.
        if (!isBackKey(event.key.keysym.sym) || event.key.repeat) return false;
        deliver(Kind::BackPressed);
        return true;
    case SDL_KEYUP:
        if (!isBackKey(event.key.keysym.sym)) return false;
        deliver(Kind::BackReleased);
        return true;
    default:
        return false;
    }
}

} // namespace tb
