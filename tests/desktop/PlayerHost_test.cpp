// The player's dialogs do not block: the quit question of the menu's back key opens after the frame,
// takes the keys and the game's input while it is open, and its answer runs when it closes.
#include "desktop/player/PlayerHost.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/support/CoreTestKit.h"

#include <memory>

namespace {

class PlayerDialogs : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        window = tb::SdlWindow::create("tambre", 480, 270, false);
        ASSERT_TRUE(window);
        dialogs = std::make_unique<PlayerHost>(host, window->window());
        runLayerScene();
    }
    void TearDown() override {
        dialogs.reset();
        window.reset();
        PlayerDialog::releaseFonts();
        CoreFixture::TearDown();
    }
    void backKeyOnTheMenu() {
        host.callStaticVoid("com/korvanti/tambre/PellowActivity", "backButtonClicked", "()V", {});
        dialogs->runPending();
    }
    bool send(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.windowID = SDL_GetWindowID(window->window()); // the focus may stay on the game
        return dialogs->handle(e);
    }

    InProcessHost host;
    std::unique_ptr<tb::SdlWindow> window;
    std::unique_ptr<PlayerHost> dialogs;
};

TEST_F(PlayerDialogs, TheQuitQuestionTakesTheInputUntilItIsAnswered) {
    EXPECT_FALSE(send(SDL_MOUSEBUTTONDOWN)); // no dialog: the game's
    struct Case {
        SDL_Keycode key;
        bool ends;
    };
    for (Case c : {Case{SDLK_ESCAPE, false}, Case{SDLK_RETURN, true}}) {
        SCOPED_TRACE(c.key);
        backKeyOnTheMenu();
        ASSERT_TRUE(dialogs->dialogOpen());
        EXPECT_TRUE(send(SDL_MOUSEBUTTONDOWN)); // the game behind takes none
        EXPECT_TRUE(send(SDL_KEYDOWN, c.key));
        EXPECT_TRUE(dialogs->dialogOpen()); // closed on the release
        EXPECT_TRUE(send(SDL_KEYUP, c.key));
        EXPECT_FALSE(dialogs->dialogOpen());
        EXPECT_EQ(tb::Director::instance().hasEnded(), c.ends);
    }
}

} // namespace
