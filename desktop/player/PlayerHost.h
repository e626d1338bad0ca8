#pragma once
// What the player shows for the host calls a real host answers with a screen: another app's store
// page (after the parental gate, through the desktop's URL opener), the privacy dialog and the user
// agreement. Calls are taken during the frame and shown after it.
#include "host/InProcessHost.h"

#include <deque>

struct SDL_Window;

class PlayerHost {
  public:
    static constexpr size_t MAX_TEXT_BYTES = 16 * 1024;

    PlayerHost(InProcessHost& host, SDL_Window* window);
    ~PlayerHost();
    // Shows what the calls of the last frame asked for.
    void runPending();

  private:
    void showApp(const std::string& package);
    void showText(const char* title, const std::string& file);

    InProcessHost& host_;
    SDL_Window* window_;
    std::deque<InProcessHost::Call> pending_;
};
