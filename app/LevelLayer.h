#pragma once
// The main menu: a pulsing button for each game of the games table, the music toggle and the exit button.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "screen/MusicButton.h"

#include <vector>

namespace tb {
class Button;
}
class ScreenFactory;

class LevelLayer : public tb::Layer {
  public:
    static tb::Scene* createScene(int level);
    static LevelLayer* create(int level);

    void BlinkBtn();
    void BtnClickCallBack(tb::Node* sender);
    void ShowBtnMusic();

  protected:
    friend class ScreenFactory;
    LevelLayer() = default;
    bool init(int level);

  private:
    void addCornerButtons();

    int blinkIndex = 0;
    std::vector<tb::Button*> gameBtns; // in the games table's order
    MusicButton music;
};
