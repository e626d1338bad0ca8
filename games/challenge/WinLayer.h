#pragma once
// The challenge's result popup: final score, up to five lit stars, home and replay.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <array>

namespace tb {
class ImageView;
class TextBMFont;
} // namespace tb
class ScreenFactory;

class WinLayer : public tb::Layer {
  public:
    static WinLayer* create(int score);
    void BtnClickCallBack(tb::Node* sender);

  protected:
    friend class ScreenFactory;
    WinLayer() = default;
    bool init(int score);

  private:
    int finalScore = 0;
    tb::TextBMFont* finalText = nullptr;
    std::array<tb::ImageView*, 5> stars{};
};
