#pragma once
// The memory game, still or drifting: turns cards over, remembers the pictures it saw, and turns the
// partner of a picture it knows; the next button deals the next board.
#include "desktop/autoplay/ScreenPlayer.h"

#include <set>
#include <string>
#include <vector>

class MemoryPlayer : public ScreenPlayer {
  public:
    Move next(const ScreenView& view, PlayContext& play) override;
    // "4 still", "12 drifting": the boards finished in this visit.
    const std::vector<std::string>& boards() const { return boards_; }

  private:
    struct Card {
        const Picture* picture;
        bool faceUp;
    };
    void forget(size_t cards);
    Move turn(const std::vector<Card>& cards, size_t index, bool wrong = false);

    std::vector<std::string> seen_; // per card, the picture its face showed; empty: never seen
    std::vector<bool> found_;
    std::vector<tb::Vec2> dealtAt_;
    bool drifting_ = false, finishedBoard_ = false;
    long turnedAt_ = -1;
    std::vector<std::string> boards_;
};
