#include "games/challenge/WinLayer.h"

#include "app/LayoutWidget.h"
#include "app/LevelLayer.h"
#include "app/SceneSwitch.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "games/challenge/GameTopLayer.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

#include <string>

namespace {
constexpr const char* SCREEN = "WinLayer";
constexpr int PANEL_TAG = 260, HOME_TAG = 261, REPLAY_TAG = 263, SCORE_TAG = 271, FIRST_STAR_TAG = 500;
} // namespace

WinLayer* WinLayer::create(int score) {
    auto* layer = new WinLayer();
    if (!layer->init(score)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WinLayer::init(int score) {
    finalScore = score;
    GameData::showAd(1);
    auto* root = tb::LayoutLoader::load("zbt_jiangli.json");
    if (!root) {
        tb::log("WinLayer: the result layout is missing");
        return false;
    }
    addChild(root);
    root->setPositionX(root->getPositionX() + tb::Director::instance().getVisibleOrigin().x);
    GameData::sharedGameData()->AddNodeX(root, 0.5f);
    SoundManager::sharedSoundManager()->playEffectSound("snd/gameresult.mp3");

    auto* panel = layoutWidget<tb::ImageView>(root, PANEL_TAG, SCREEN);
    if (!panel) return false;
    auto onClick = [this](tb::Ref* s, tb::Widget::TouchEventType t) { BtnClickCallBack(s, t); };
    auto* home = layoutWidget<tb::Button>(panel, HOME_TAG, SCREEN);
    auto* replay = layoutWidget<tb::Button>(panel, REPLAY_TAG, SCREEN);
    if (replay) replay->addTouchEventListener(onClick);
    if (home) {
        home->addTouchEventListener(onClick);
        home->setPosition(home->getPosition() + tb::Vec2{50, 10});
        home->setScale(1.3f);
    }
    finalText = layoutWidget<tb::TextBMFont>(panel, SCORE_TAG, SCREEN);
    if (finalText) finalText->setString(std::to_string(finalScore));
    for (int k = 0; k < 5; ++k) {
        stars[k] = layoutWidget<tb::ImageView>(panel, FIRST_STAR_TAG + k, SCREEN);
        if (!stars[k]) continue;
        bool lit = finalScore >= GameTopLayer::STAR_SCORE[k];
        stars[k]->loadTexture(lit ? "jm_tiaozhan/star1.png" : "jm_tiaozhan/star2.png");
    }
    return true;
}

void WinLayer::BtnClickCallBack(tb::Ref* sender, tb::Widget::TouchEventType type) {
    if (type != tb::Widget::TouchEventType::ENDED) return;
    tb::log("WinLayer>>>>>>>>>>>>>>>>>> click");
    switch (static_cast<tb::Node*>(sender)->getTag()) {
    case HOME_TAG:
        SceneSwitch::backward(LevelLayer::createScene(0));
        break;
    case REPLAY_TAG:
        SceneSwitch::forward(GameTopLayer::createScene(0));
        break;
    default:
        break;
    }
}
