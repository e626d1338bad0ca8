// The player's dialogs do not block: the quit question of the menu's back key opens after the frame,
// takes the keys and the game's input while it is open, and its answer runs when it closes.
#include "desktop/player/PlayerHost.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/support/CoreTestKit.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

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
    // Return, the default button, keeps playing too: keys pressed at random never end the game.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_RETURN, SDLK_KP_ENTER}) {
        SCOPED_TRACE(key);
        backKeyOnTheMenu();
        ASSERT_TRUE(dialogs->dialogOpen());
        EXPECT_TRUE(send(SDL_MOUSEBUTTONDOWN)); // the game behind takes none
        EXPECT_TRUE(send(SDL_KEYDOWN, SDLK_BACKSPACE));
        EXPECT_TRUE(send(SDL_KEYUP, SDLK_BACKSPACE));
        EXPECT_TRUE(send(SDL_KEYDOWN, key));
        EXPECT_TRUE(dialogs->dialogOpen()); // closed on the release
        EXPECT_TRUE(send(SDL_KEYUP, key));
        EXPECT_FALSE(dialogs->dialogOpen());
        EXPECT_FALSE(tb::Director::instance().hasEnded());
    }
}

TEST_F(PlayerDialogs, AClickOnQuitEndsTheGame) {
    backKeyOnTheMenu();
    ASSERT_TRUE(dialogs->dialogOpen());
    // The dialog is the window made after the game's; "Quit" is the button on its right half.
    const Uint32 id = SDL_GetWindowID(window->window()) + 1;
    SDL_Surface* drawn = SDL_GetWindowSurface(SDL_GetWindowFromID(id));
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->format->BytesPerPixel, 4);
    int found = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < drawn->h; ++y)
        for (int x = drawn->w / 2; x < drawn->w; ++x) {
            Uint32 pixel;
            std::memcpy(&pixel, static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, drawn->format, &r, &g, &b);
            if (std::abs(r - 217) + std::abs(g - 225) + std::abs(b - 243) < 6) { // a button's face
                ++found;
                sumX += x;
                sumY += y;
            }
        }
    ASSERT_GT(found, 100);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.x = sumX / found;
        e.button.y = sumY / found;
        EXPECT_TRUE(dialogs->handle(e));
    }
    EXPECT_FALSE(dialogs->dialogOpen());
    EXPECT_TRUE(tb::Director::instance().hasEnded());
}

// A dialog takes as large a part of a large game window as of a small one, and its text still fits.
TEST_F(PlayerDialogs, ADialogIsSizedFromTheGameWindow) {
    std::ifstream file(TAMBRE_TEST_SOURCE_DIR "/desktop/texts/privacy.txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    struct Case {
        int width, height, dialogWidth;
    };
    int smallHeight = 0;
    for (Case c : {Case{480, 270, 560}, Case{960, 540, 560}, Case{1920, 1080, 1120}, Case{2560, 1080, 1120},
                   Case{7680, 4320, 1680}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SDL_SetWindowSize(window->window(), c.width, c.height);
        std::unique_ptr<PlayerDialog> dialog =
            PlayerDialog::open(window->window(), {"Privacy", text, {"OK"}});
        ASSERT_TRUE(dialog);
        int w = 0, h = 0;
        SDL_GetWindowSize(dialog->window(), &w, &h);
        EXPECT_EQ(w, c.dialogWidth);
        if (c.width == 960) smallHeight = h;
        // The same lines at any scale: the height grows with the width.
        if (c.dialogWidth == 1120) {
            EXPECT_NEAR(h, 2 * smallHeight, 2);
        }
    }
}

// The dialogs' texts wrap to the dialog's width: each paragraph is one line of its file.
TEST(DialogTexts, AreOneParagraphALine) {
    for (const char* name : {"privacy.txt", "agreement.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(TAMBRE_TEST_SOURCE_DIR "/desktop/texts/") + name);
        ASSERT_TRUE(file);
        std::string previous;
        for (std::string line; std::getline(file, line); previous = line)
            EXPECT_TRUE(line.empty() || previous.empty())
                << "a paragraph goes on after \"" << previous << "\"";
    }
}

} // namespace
