#pragma once
// The fish counting game: one to ten sea animals hang on a rope over the beach and three buckets carry
// three different numbers. A wrong bucket sounds wrong; the right one swells and the animals jump into
// it one by one, counted aloud, and then a new round starts while the elephant sprays water.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "screen/MusicButton.h"

#include <array>

namespace tb {
class Button;
class ImageView;
class Sprite;
} // namespace tb
class ScreenFactory;

class FishNumLayer : public tb::Layer {
  public:
    static tb::Scene* createScene();
    static FishNumLayer* create();

    void ShowBtnMusic();
    void JumpOver();
    void ShowCurrentTong();
    void ShowCurrentFish();
    void scareOver();
    void AnimalFish(tb::Sprite* sprite);
    void AnimalDaxiang();
    void goHome();
    void buyBtnCallback(tb::Node* sender);
    void buyImgCallback(tb::Node* sender);

    // The elephant animations since the library loaded, kept across visits; the library's reset puts
    // it back to 0.
    static int getDaxiangCount() { return daxiangCount; }
    static void resetDaxiangCount() { daxiangCount = 0; }

    // Read-only views for tests and tools.
    int getFishNum() const { return fishNum; }
    int getJumpNum() const { return jumpNum; }
    int getRightTong() const { return rightTong; }
    int getOtherNum1() const { return otherNum1; }
    bool getCanChoose() const { return canChoose; }

  protected:
    friend class ScreenFactory;
    FishNumLayer();
    ~FishNumLayer() override;
    bool init();

  private:
    void takeLayoutWidgets(tb::Widget* root);
    void addSprites();
    // A number 1..10 or a bucket index 0..2 from the engine's generator.
    static int drawNumber();
    static int drawTong();

    static inline int daxiangCount = 0;

    std::array<tb::ImageView*, 3> tongs{};
    std::array<tb::ImageView*, 3> tongNums{};
    tb::ImageView* countImg = nullptr;
    tb::ImageView* daxiangMark = nullptr;
    tb::Sprite* daxiang = nullptr;
    tb::Button* btnSpare = nullptr;
    tb::Button* btnHome = nullptr;
    tb::Button* btnMusic = nullptr;
    std::array<tb::Sprite*, 10> fishes{};
    tb::ImageView* rope = nullptr;
    int fishNum = 1;
    int jumpNum = 0;
    int rightTong = 0;
    int otherNum1 = 2;
    int otherNum2 = 3;
    tb::ImageView* chosenTong = nullptr;
    bool canChoose = true;
    MusicButton music;
};
