#pragma once
// The jigsaw: the outlines of a picture on the board at the left, its pieces in a tray at the right.
// A piece dropped with the finger over its own outline glides into place; anywhere else it flies back.
// When every piece is in place the finished picture shows, snow falls, applause plays, the saved
// counter of finished pictures goes up and the next button leads on through pictures 1 to 10.
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "games/jigsaw/JigsawLayout.h"
#include "screen/MusicButton.h"

#include <array>

namespace tb {
class Button;
struct Touch;
} // namespace tb
class PictureSprite;
class ScreenFactory;

class GamePintu : public tb::Layer {
  public:
    static constexpr const auto& PIECE_COUNT = JigsawLayout::PIECE_COUNT;
    static constexpr const auto& PICTURE_GROUP = JigsawLayout::PICTURE_GROUP;
    static constexpr const auto& PIECE_LAYOUT = JigsawLayout::PIECE_LAYOUT;
    static constexpr int SLOT_COUNT = 5;
    static constexpr int MAX_ROUND = 29; // the saved counter of finished pictures stops here

    // A new scene with the layer, showing the first picture of group 0.
    static tb::Scene* scene();

    void loadGame();
    void startRotate(int i);
    void resetSprite();
    void okParticle(tb::Vec2 point);
    void okAnimal(PictureSprite* outline);
    void cancelAnimal();
    void moveOver();
    void NextLevel(tb::Node* sender);
    void BackClicked();

    // Read-only views for tests and tools.
    int getPictureIndex() const { return pictureIndex; }
    const PictureSprite* getDragged() const { return dragged; }

  protected:
    friend class ScreenFactory;
    GamePintu();
    ~GamePintu() override;
    // The board, the tray and the buttons, then the picture of pictureIndex.
    void initUI();
    bool onTouchBegan(tb::Touch* touch, tb::Node* target);
    void onTouchMoved(tb::Touch* touch, tb::Node* target);
    void onTouchEnded(tb::Touch* touch, tb::Node* target);

  private:
    void addButtons();
    void layOutPiece(int i);
    // The piece lies in tray slot s, which it takes.
    void putInSlot(PictureSprite* piece, int s);
    void bringInWaitingPiece();
    void completePicture();
    void letItSnow();

    std::array<PictureSprite*, JigsawLayout::MAX_PIECES> dragPieces{};
    std::array<PictureSprite*, JigsawLayout::MAX_PIECES> outlines{};
    PictureSprite* wholePicture = nullptr;
    PictureSprite* dragged = nullptr;
    tb::Button* btnNext = nullptr;
    int pictureGroup = 0;
    int pictureIndex = 0;
    float boardScale = 0;
    int slotHeight = 0;
    std::array<int, SLOT_COUNT> slotY{};
    std::array<bool, SLOT_COUNT> slotFree{};
    int trayColumnX = 0;
    int trayWidth = 0;
    MusicButton music;
    // Pieces of the current picture that have ended their glide onto the outline.
    int piecesArrived = 0;
};
