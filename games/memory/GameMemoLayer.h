#pragma once
// The memory game: 4, 6 or 12 face-down cards over a random background. Two cards may be open at a
// time, each closing after 1.5 s unless its partner was found; found pairs stay face up. When all
// pairs are found the next button deals the next picture set. In the moving variant the cards drift
// from left to right across the screen, wrapping around.
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "games/memory/MemoLayout.h"
#include "screen/MusicButton.h"

#include <array>

namespace tb {
class Button;
class ImageView;
struct Touch;
} // namespace tb
class ScreenFactory;

class GameMemoLayer : public tb::Layer {
  public:
    static constexpr int CARD_COUNT = MemoLayout::CARD_COUNT;
    static constexpr float OPEN_SECONDS = 1.5f;

    // Type 1: 4 still cards, 2: 6 drifting, 3: 12 still, 4: 12 drifting; any other: 4 still cards.
    static tb::Scene* scene(int type, int objectSet);

    void initLevel();
    void showMerge();
    void checkWin();
    void Fly();
    void FlyOver();
    void ShowBtnMusic();
    void goHome();
    void OpenOver(float dt);
    void OpenOverII(float dt);
    void PlayCarSounc(int value);
    void Explosion(tb::Vec2 point);
    void menuBackCallback(tb::Node* sender);

    // Read-only views for tests and tools.
    int getObjectSet() const { return objectSet; }
    int getTileCount() const { return tileCount; }
    int getFlyMode() const { return flyMode; }
    int getOpenFirst() const { return openFirst; }
    int getOpenSecond() const { return openSecond; }
    int getCard(int i) const { return cards[i]; }
    bool isMatched(int i) const { return matched[i] != 0; }

  protected:
    friend class ScreenFactory;
    GameMemoLayer();
    ~GameMemoLayer() override;
    void initUI();
    bool onTouchBegan(tb::Touch* touch, tb::Node* target);

  private:
    void addButtons();
    void listenToCards();
    void placeCards();
    void deal();
    void openCard(int i);
    // The set a pair value's face comes from: objectSet for 0..2, the next set for 3..5.
    int faceSet(int value) const;
    // Cards are placed and drift in visible-area x; the layout root is shifted to the middle.
    float rootShift() const;
    float visibleX(int i) const;
    void setVisibleX(int i, float x);

    float bgScale = 0;
    int objectSet = 1;
    int tileCount = 4;
    int flyMode = 0;
    tb::Button* btnMusic = nullptr;
    tb::Button* btnNext = nullptr;
    float tileScale = 0.7f;
    tb::ImageView* bgImg = nullptr;
    std::array<tb::ImageView*, CARD_COUNT> tiles{};
    std::array<int, CARD_COUNT> flying{};
    int openFirst = -1;
    int openSecond = -1;
    std::array<int, CARD_COUNT> matched{};
    std::array<int, CARD_COUNT> cards{};
    tb::Widget* root = nullptr;
    MusicButton music;
};
