/*
 * Shows the result of a finished challenge on top of the game's scene. init loads the popup's
 * layout, writes the final score and sets the stars by the thresholds of GameTopLayer, skipping
 * widgets the layout lacks. After that the two buttons lead out through BtnClickCallBack, one to
 * the menu and one to a new game scene.
 */
#include "games/challenge/WinLayer.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "games/challenge/ChallengeLayout.h"
#include "games/challenge/GameTopLayer.h"
#include "screen/Click.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/ScreenLayout.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

#include <string>

namespace {
using namespace ResultLayout;
constexpr const char* SCREEN = "WinLayer";
} // namespace

WinLayer* WinLayer::create(int score) {
    return ScreenFactory::create<WinLayer>(score);
}

bool WinLayer::init(int score) {
    finalScore = score;
    GameData::showAd(1);
    auto* root = loadScreenLayout(this, LAYOUT_FILE, SCREEN);
    if (!root) return true; // logged; the finished game below keeps its home button and back key
    SoundManager::sharedSoundManager()->playEffectSound(RESULT_SOUND);

    auto* panel = layoutWidget<tb::ImageView>(root, PANEL, SCREEN);
    if (!panel) return true;
    auto click = clickMethod(this, &WinLayer::BtnClickCallBack);
    auto* home = layoutWidget<tb::Button>(panel, HOME, SCREEN);
    auto* replay = layoutWidget<tb::Button>(panel, REPLAY, SCREEN);
    if (replay) onClick(replay, click);
    if (home) {
        onClick(home, click);
        home->setPosition(home->getPosition() + tb::Vec2{50, 10});
        home->setScale(1.3f);
    }
    finalText = layoutWidget<tb::TextBMFont>(panel, SCORE, SCREEN);
    if (finalText) finalText->setString(std::to_string(finalScore));
    for (int k = 0; k < STAR_COUNT; ++k) {
        stars[k] = layoutWidget<tb::ImageView>(panel, FIRST_STAR + k, SCREEN);
        if (!stars[k]) continue;
        // Judged by the final score alone: 2100 passes 400, 1000 and 2000 and lights three stars.
        // The game may have shown more, because its stars stay lit when later penalties lower the
        // score.
        bool lit = finalScore >= GameTopLayer::STAR_SCORE[k];
        stars[k]->loadTexture(lit ? ChallengeLayout::STAR_LIT : ChallengeLayout::STAR_DIM);
    }
    return true;
}

void WinLayer::BtnClickCallBack(tb::Node* sender) {
    tb::log("WinLayer>>>>>>>>>>>>>>>>>> click");
    switch (sender->getTag()) {
    case HOME:
        SceneSwitch::backToMenu();
        break;
    case REPLAY:
        // The level argument has no effect, as GameTopLayer::init ignores it and begins before
        // level 0.
        SceneSwitch::forward(GameTopLayer::createScene(0));
        break;
    default:
        break;
    }
}
