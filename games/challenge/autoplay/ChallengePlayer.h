#pragma once
// The timed challenge: taps the one picture that differs from the others, round after round, until
// the result popup; then home or, now and then, a replay.
#include "desktop/autoplay/ScreenPlayer.h"

#include <string>

class ChallengePlayer : public ScreenPlayer {
  public:
    Move next(const ScreenView& view, PlayContext& play) override;

  private:
    Move onResult(const ScreenView& view, PlayContext& play);

    std::string lastRound_; // the pictures of the round last answered right
    long answeredAt_ = -1;
    bool resultSeen_ = false;
};
