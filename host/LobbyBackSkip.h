#pragma once
// The host's side of disableExitDialog(1). The lobby does not take the back key that closes it, so the
// main menu's backButtonClicked comes in the same frame as the lobby's showOrHideAd(1002): that quit
// question is not asked, and only that one. The skip ends with that frame, so after a lobby closed by
// its own button the next back key on the menu asks as before. Game thread only.
#include "state/HostChannel.h"

#include <memory>
#include <string>
#include <vector>

class LobbyBackSkip {
  public:
    static constexpr const char* SKIPPED = "PellowActivity.backButtonClicked: the back key closed the "
                                           "lobby, no quit question";

    LobbyBackSkip();
    // Every void method the library calls on the host, in order (backButtonClicked included).
    void called(const std::string& cls, const std::string& name, const std::vector<HostChannel::Arg>& args);
    // For a backButtonClicked: true, logged, when it comes with the lobby's closing.
    bool skipsQuitQuestion();

  private:
    struct State {
        bool armed = false;   // disableExitDialog(1) came, the lobby has not closed since
        bool closing = false; // the lobby closed in this frame
    };
    // Shared with the work that ends the frame's skip, which may run after this host is gone.
    std::shared_ptr<State> state_;
};
