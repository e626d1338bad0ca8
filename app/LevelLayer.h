#pragma once
// The main menu: five pulsing game buttons, the music toggle and the exit button.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace tb {
class Button;
}

class LevelLayer : public tb::Layer {
  public:
    static tb::Scene* createScene(int level);
    static LevelLayer* create(int level);

    void BlinkBtn();
    void BtnClickCallBack(tb::Ref* sender, tb::Widget::TouchEventType type);
    void ShowBtnMusic();

  protected:
    LevelLayer() = default;
    bool init(int level);
    void onKeyReleased(int keyCode);

  private:
    void addCornerButtons(tb::Size visibleSize, tb::Vec2 origin);

    int blinkIndex = 0;
    tb::Button* gameBtns[5] = {};
    tb::Button* btnMusic = nullptr;
};
