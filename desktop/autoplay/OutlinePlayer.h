#pragma once
// The games of dragging pictures onto their outlines, the jigsaw and the vehicles: each piece goes
// onto the outline that shows the same picture (the same name marks both), caught where it is drawn
// even while it moves; the next button shows when all are placed.
#include "desktop/autoplay/ScreenPlayer.h"

#include <string>

class OutlinePlayer : public ScreenPlayer {
  public:
    struct Pictures {
        const char* game;          // for messages
        const char* piece;         // name prefix of the movable pictures
        const char* outline;       // name prefix of the outlines
        const char* outlineSuffix; // what an outline's name has that its piece's has not ("" or "-off")
        // Seconds a right drop takes to settle, and a wrong one to fly back.
        double settleRight, settleWrong;
    };
    explicit OutlinePlayer(Pictures pictures) : pictures_(pictures) {}
    Move next(const ScreenView& view, PlayContext& play) override;

  private:
    Pictures pictures_;
    bool finishedLevel_ = false;
    std::string lastPiece_;
    int sameDrops_ = 0;
};

class JigsawPlayer : public OutlinePlayer {
  public:
    JigsawPlayer();
};

class DragPlayer : public OutlinePlayer {
  public:
    DragPlayer();
};
