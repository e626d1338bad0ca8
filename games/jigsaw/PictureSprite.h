#pragma once
// The jigsaw's sprite for pieces, outlines and the finished picture: a plain sprite plus the
// bookkeeping of a movable piece, read and written by the jigsaw directly.
#include "engine/gfx/Sprite.h"

class PictureSprite : public tb::Sprite {
  public:
    // Values of pieceState; 2 is never used.
    static constexpr int WAITING = 0, IN_TRAY = 1, PLACED = 3;

    // No picture yet (content size 0 x 0); the jigsaw writes the fields when it lays out a picture.
    static PictureSprite* create();

    int pieceState = WAITING;
    float trayX = 0, trayY = 0; // the piece's place in the tray, in the jigsaw layer
    int traySlot = 0;           // 0..4
    float trayScale = 0;        // the piece's scale while it lies in the tray
    int pieceIndex = 0;         // 0..5; the piece belongs on the outline with the same index

  protected:
    PictureSprite() = default;
};
