#pragma once
// The main menu: five pulsing game buttons, the music toggle and the exit button.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "screen/MusicButton.h"

namespace tb {
class Button;
}
class ScreenFactory;

class LevelLayer : public tb::Layer {
  public:
    static tb::Scene* createScene(int level);
    static LevelLayer* create(int level);

    void BlinkBtn();
    void BtnClickCallBack(tb::Ref* sender, tb::Widget::TouchEventType type);
    void ShowBtnMusic();

  protected:
    friend class ScreenFactory;
    LevelLayer() = default;
    bool init(int level);

  private:
    void addCornerButtons();

    int blinkIndex = 0;
    tb::Button* gameBtns[5] = {};
    MusicButton music;
};
