/*
 * Turns the order of the host calls into a one-shot answer: disableExitDialog(1) arms, a following
 * showOrHideAd(1002) marks the closing, and the first skipsQuitQuestion() or the queued reset
 * clears both flags.
 */
#include "host/LobbyBackSkip.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "state/HostBridge.h"

namespace {

constexpr int LOBBY_CLOSED = 1002;

bool firstIntIs(const std::vector<HostChannel::Arg>& args, int value) {
    const int* first = args.empty() ? nullptr : std::get_if<int>(&args.front());
    return first && *first == value;
}

} // namespace

LobbyBackSkip::LobbyBackSkip() : state_(std::make_shared<State>()) {}

void LobbyBackSkip::called(const std::string& cls, const std::string& name,
                           const std::vector<HostChannel::Arg>& args) {
    if (cls != HostClass::SDK) return;
    if (name == "disableExitDialog") {
        // A missing first argument, or one that is not the int 1, disarms.
        state_->armed = firstIntIs(args, 1);
        return;
    }
    if (name != "showOrHideAd" || !firstIntIs(args, LOBBY_CLOSED) || !state_->armed) return;
    state_->closing = true;
    // Queued work runs inside the next step: the skip lasts for the rest of this frame.
    tb::Director::instance().runOnGameThread([weak = std::weak_ptr<State>(state_)] {
        // Locking fails once the object is gone, and the queued reset then does nothing.
        if (const std::shared_ptr<State> state = weak.lock()) *state = State{};
    });
}

bool LobbyBackSkip::skipsQuitQuestion() {
    if (!state_->closing) return false;
    *state_ = State{};
    tb::logText(SKIPPED);
    return true;
}
