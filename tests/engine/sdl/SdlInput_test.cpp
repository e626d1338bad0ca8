/*
 * Feeds hand-made SDL events straight to SdlInput and checks what reaches the engine's listeners.
 * The fixture puts a touch and a key listener on a layer, and each callback adds a line of text to
 * one list, so a test compares the order and the content of everything delivered at once. The
 * result of handle() is checked beside it: true for an event that was used, false for one that was
 * passed over.
 */
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/support/CoreTestKit.h"

#include <memory>
#include <string>
#include <vector>

using namespace tb;

namespace {

// A half-size window: one window pixel is two design points.
class SdlInputTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        window = SdlWindow::create("input", 480, 270, false);
        ASSERT_TRUE(window);
        Director::instance().setFrameSize(window->pixelSize());
        Layer* layer = runLayerScene();
        auto* touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch* t, Node*) {
            note("began", t->getLocation());
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Node*) { note("moved", t->getLocation()); };
        touches->onTouchEnded = [this](Touch* t, Node*) { note("ended", t->getLocation()); };
        touches->onTouchCancelled = [this](Touch*, Node*) { events.push_back("cancelled"); };
        auto* keys = KeyListener::create();
        keys->onKeyPressed = [this](int code, Node*) { events.push_back("pressed " + std::to_string(code)); };
        keys->onKeyReleased = [this](int code, Node*) {
            events.push_back("released " + std::to_string(code));
        };
        EventDispatcher& input = Director::instance().getEventDispatcher();
        input.addEventListenerWithSceneGraphPriority(touches, layer);
        input.addEventListenerWithSceneGraphPriority(keys, layer);
        sdlInput = std::make_unique<SdlInput>(*window);
    }
    void TearDown() override {
        // The input was built on the window, so it goes before it; the window outlasts the
        // fixture's own teardown as well.
        sdlInput.reset();
        CoreFixture::TearDown();
        window.reset();
    }

    void note(const char* phase, Vec2 p) {
        // The casts cut off fractions, so the expected texts hold whole design points.
        events.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
    bool mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their position in different members,
        // and only the one matching the type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return sdlInput->handle(e);
    }
    bool key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return sdlInput->handle(e);
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlInput> sdlInput;
    std::vector<std::string> events;
};

TEST_F(SdlInputTest, LeftButtonIsTheFingerInDesignPointsWithYUp) {
    EXPECT_FALSE(mouse(SDL_MOUSEMOTION, 10, 10)); // no finger down yet
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    EXPECT_TRUE(mouse(SDL_MOUSEMOTION, 240, 135));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, 480, 270));
    // Window pixels are doubled and y is turned over from 540: (0, 0) becomes 0,540 and (480, 270)
    // becomes 960,0. The early motion and the right button left no trace.
    EXPECT_EQ(events, (std::vector<std::string>{"began 0,540", "moved 480,270", "ended 960,0"}));
}

// However the resizes came (the last size event missed or out of order), a click maps through the
// window's size now, as the frame is drawn.
TEST_F(SdlInputTest, AClickMapsThroughTheWindowsSizeNow) {
    // No size event is passed to the input here. At 960 x 540 a pixel is one point, so (50, 490)
    // gives 50,50; with the old size (480, 270) would have come out as 960,0.
    SDL_SetWindowSize(window->window(), 960, 540);
    ASSERT_EQ(window->pixelSize(), Size(960, 540));
    mouse(SDL_MOUSEBUTTONDOWN, 480, 270);
    mouse(SDL_MOUSEBUTTONUP, 50, 490);
    EXPECT_EQ(events, (std::vector<std::string>{"began 480,270", "ended 50,50"}));
}

TEST_F(SdlInputTest, LosingFocusCancelsAHeldFinger) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(sdlInput->handle(e));
    // The cancel already ended the touch, so the late release is passed over and adds no "ended"
    // after "cancelled".
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_EQ(events, (std::vector<std::string>{"began 200,340", "cancelled"}));
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKeyOtherKeysAreNot) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        EXPECT_TRUE(key(SDL_KEYDOWN, sym));
        EXPECT_FALSE(key(SDL_KEYDOWN, sym, true)); // held down: no second press
        EXPECT_TRUE(key(SDL_KEYUP, sym));
    }
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_FALSE(key(SDL_KEYUP, SDLK_a));
    // Both keys arrive as the same code 6, so a listener cannot tell them apart. Neither the
    // repeats nor the letter key add a line.
    EXPECT_EQ(events, (std::vector<std::string>{"pressed 6", "released 6", "pressed 6", "released 6"}));
}

} // namespace
