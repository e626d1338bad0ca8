#pragma once
// The timed challenge: after a countdown, 100 seconds of rounds in which one picture button of a
// grid shows a variant; the right tap scores, a wrong tap or a skip costs half as much.
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "games/challenge/ChallengeLayout.h"
#include "screen/MusicButton.h"

#include <array>

namespace tb {
class Button;
class ImageView;
class Node;
class TextBMFont;
} // namespace tb
class FloatScore;
class ScreenFactory;

class GameTopLayer : public tb::Layer {
  public:
    static constexpr int LEVEL_COUNT[4] = {3, 6, 9, 12};
    static constexpr int LEVEL_BUTTONS[4][12] = {
        {4, 5, 6},
        {0, 1, 2, 4, 5, 6},
        {0, 1, 2, 4, 5, 6, 8, 9, 10},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    };
    static constexpr int STAR_SCORE[6] = {400, 1000, 2000, 3500, 6000, 1000000};
    static constexpr int ROUND_SECONDS = 100;
    static constexpr int PICTURE_COUNT = ChallengeLayout::PICTURE_COUNT;

    static tb::Scene* createScene(int level);
    static GameTopLayer* create(int level);
    // Points of a right answer at a level; level -1 (none entered yet) counts as 100.
    static int levelPoints(int level);

    void LoadLvl();
    void LoadGame();
    void bindScore();
    void ShowBtnMusic();
    void goHome();
    void CountTime(float dt);
    void DaoJiShi(tb::Node* node);
    void DaoJiShiBack(tb::Node* node);
    void okParticle(tb::Vec2 point);
    void setFloatScore(int delta, tb::Vec2 position, float delay);
    void setFloatScore(int delta, tb::Vec2 position);
    void BtnClickCallBack(tb::Node* sender);

    // Read-only views for tests and tools.
    int getScore() const { return score; }
    int getLevel() const { return level; }
    int getAnswer() const { return answer; }
    int getPicture() const { return picture; }
    int getLastStar() const { return lastStar; }

  protected:
    friend class ScreenFactory;
    GameTopLayer();
    ~GameTopLayer() override;
    bool init(int level);

  private:
    bool isInUse(int index) const;
    void onRightTap(tb::Button* button);
    // The layout's board and its widgets; false (logged) when the game cannot be played.
    bool buildBoard();
    void addCornerButtons();

    tb::ImageView* gamePanel = nullptr;
    int lastStar = -1;
    bool newLevel = true;
    int level = -1;
    int picture = 0;
    int answer = 0;
    int timeLeft = 0;
    std::array<int, PICTURE_COUNT> picturePool{};
    int poolCount = PICTURE_COUNT;
    int countdown = 3;
    tb::ImageView* countdownImg = nullptr;
    std::array<tb::Button*, 12> choiceBtns{};
    std::array<tb::Vec2, 12> choicePos{};
    tb::TextBMFont* timeText = nullptr;
    tb::TextBMFont* scoreText = nullptr;
    tb::TextBMFont* bestText = nullptr;
    std::array<tb::ImageView*, 5> stars{};
    tb::RefPtr<FloatScore> floatScore;
    tb::Vec2 floatPos;
    int score = 0;
    int bestScore = 0;
    MusicButton music;
};
