#pragma once
// The drag-to-outline game: four vehicles stand in a column on the right; the child drags each onto
// its own outline, where it slides in and then drives across the screen for as long as the level
// lasts. When all four are in, applause and the next button lead to the next set.
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <array>

namespace tb {
class Button;
class ImageView;
class TouchListener;
struct Touch;
} // namespace tb
class ScreenFactory;

class GameTuoLayer : public tb::Layer {
  public:
    static constexpr int SLOTS = 10;
    static constexpr float REST_SCALE = 0.4f, OUTLINE_SCALE = 0.9f;
    // Vehicles drive to x = EXIT_X, then start again from x = ENTRY_X (layout root coordinates).
    static constexpr float EXIT_X = -200, ENTRY_X = 1160;

    // A new scene with the game on picture set `set` (0..17).
    static tb::Scene* scene(int set);

    void initLevel();
    void okAnimal();
    void cancelAnimal();
    void moveOver();
    void Fly();
    void FlyOver();
    void goHome();
    void checkCanMerge(tb::Touch* touch);
    void PlayFlySounc(int i);
    void menuBackCallback(tb::Node* sender);

    // Read-only views for tests and tools.
    int getObjectSet() const { return objectSet; }
    const std::array<int, 5>& getOutlineOrder() const { return outlineOrder; }
    int getDraggedIndex() const { return draggedIndex; }
    bool isPlaced(int i) const { return placed[i] == 1; }

  protected:
    friend class ScreenFactory;
    GameTuoLayer() = default;
    ~GameTuoLayer() override;
    void initUI();
    bool onTouchBegan(tb::Touch* touch, tb::Node* target);
    void onTouchMoved(tb::Touch* touch);
    void onTouchEnded(tb::Touch* touch);
    void onTouchCancelled();

  private:
    // The layout's vehicles and outlines; false (logged) when the game cannot be played.
    bool bindVehicles(tb::TouchListener* listener);
    void bindButtons();
    // Where vehicle i stands in the column, 120 points further left on narrow screens.
    tb::Vec2 startPlace(int i) const;
    void shuffleOutlines();

    tb::Widget* layoutRoot = nullptr;
    int objectSet = 0;
    tb::Button* btnHome = nullptr;
    tb::Button* btnMusic = nullptr;
    tb::Button* btnNext = nullptr;
    float homeX = 0;
    std::array<float, 4> homeY{};
    tb::ImageView* bgImg = nullptr;
    int objectCount = 4;
    std::array<int, SLOTS> placed{};
    // 1 once a placed vehicle has slid into its outline: only those drive and count for the applause.
    std::array<int, SLOTS> arrived{};
    std::array<int, SLOTS> flying{};
    std::array<tb::ImageView*, SLOTS> vehicles{};
    std::array<tb::ImageView*, SLOTS> vehicleOutlines{};
    std::array<int, 5> outlineOrder{};
    std::array<tb::Vec2, SLOTS> outlinePos{};
    tb::ImageView* dragged = nullptr;
    int draggedIndex = -1;
    bool playable = false;
};
