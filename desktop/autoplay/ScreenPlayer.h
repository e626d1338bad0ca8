#pragma once
// The player of one screen: from what the screen shows, the next move. A new one starts at every
// visit, so what it remembers (the cards it saw) is of this visit only.
#include "desktop/autoplay/Move.h"
#include "desktop/autoplay/ScreenView.h"

class ScreenPlayer {
  public:
    virtual ~ScreenPlayer() = default;
    virtual Move next(const ScreenView& view, PlayContext& play) = 0;

  protected:
    // Back to the menu: the home button or, now and then, the back key.
    static Move leave(const ScreenView& view, PlayContext& play);
    // Frames for a given time in seconds.
    static constexpr int frames(double seconds) { return int(seconds * 60 + 0.5); }
};
