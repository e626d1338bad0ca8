#pragma once
// What the player shows for the host calls a real host answers with a screen: the quit question of
// the back key on the menu, another app's store page (after the parental gate, through the desktop's
// URL opener), the privacy dialog and the user agreement. Calls are taken during the frame and their
// dialogs open after it, one at a time; while one is open the game keeps drawing, its time paused,
// and its input goes to the dialog alone.
#include "desktop/player/PlayerDialog.h"
#include "host/InProcessHost.h"

#include <deque>
#include <functional>
#include <memory>

class PlayerHost {
  public:
    static constexpr size_t MAX_TEXT_BYTES = 16 * 1024;

    PlayerHost(InProcessHost& host, SDL_Window* window);
    ~PlayerHost();
    // Opens the dialogs that the calls of the last frame asked for.
    void runPending();
    bool dialogOpen() const { return dialog_ != nullptr; }
    // What the session's recorder hears of the quit question: asked runs at the host's back button
    // call (the back key on the menu, the exit button), keptPlaying when it is answered "Keep playing".
    struct QuitListener {
        std::function<void()> asked, keptPlaying;
    };
    void setQuitListener(QuitListener listener) { quitListener_ = std::move(listener); }
    // True when a dialog takes the event: its own window's events, and the game's input while a
    // dialog is open. The game window's other events (resizing) go on to the player.
    bool handle(const SDL_Event& event);

  private:
    using Answer = std::function<void(int choice, const std::string& typed)>;
    void ask(DialogContent content, Answer answer = {});
    void showApp(const std::string& package);
    void showText(const char* title, const std::string& file);
    void openStorePage(const std::string& url);

    InProcessHost& host_;
    SDL_Window* window_;
    std::deque<InProcessHost::Call> pending_;
    std::deque<std::pair<DialogContent, Answer>> questions_;
    std::unique_ptr<PlayerDialog> dialog_;
    Answer answer_;
    QuitListener quitListener_;
};
