#pragma once
// The fish game: counts the animals on the rope and taps the bucket with that number, then watches
// them jump into it one by one until the next round.
#include "desktop/autoplay/ScreenPlayer.h"

class FishPlayer : public ScreenPlayer {
  public:
    Move next(const ScreenView& view, PlayContext& play) override;

  private:
    long answeredAt_ = -1;
    int answered_ = 0;
};
