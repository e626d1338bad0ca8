#include "app/LevelLayer.h"

#include "app/LayoutWidget.h"
#include "app/SceneSwitch.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "games/challenge/GameTopLayer.h"
#include "state/GameData.h"
#include "state/MusicSwitch.h"
#include "state/SoundManager.h"

#include <cstdlib>

namespace {

constexpr int PANEL_TAG = 5;
constexpr int FIRST_GAME_TAG = 6;
constexpr int JIGSAW_TAG = 6, MEMORY_TAG = 7, DRAG_TAG = 8, FISH_TAG = 9, CHALLENGE_TAG = 10;
constexpr int MUSIC_TAG = 102, EXIT_TAG = 103;
constexpr int BUTTON_Z = 110;
constexpr float REST_SCALE = 0.8f, PULSE_SCALE = 0.9f, PULSE_HALF_SECONDS = 0.5f;

} // namespace

tb::Scene* LevelLayer::createScene(int level) {
    auto* scene = tb::Scene::create();
    if (auto* layer = LevelLayer::create(level)) scene->addChild(layer);
    return scene;
}

LevelLayer* LevelLayer::create(int level) {
    auto* layer = new LevelLayer();
    if (!layer->init(level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LevelLayer::init(int) {
    srand48(long(tb::Clock::instance().nowSeconds()));
    SoundManager::sharedSoundManager()->stopAllEffectSound();
    SceneSwitch::addKeyReleasedHandler(this, [this](int keyCode) { onKeyReleased(keyCode); });

    auto& director = tb::Director::instance();
    tb::Size visibleSize = director.getVisibleSize();
    tb::Vec2 origin = director.getVisibleOrigin();

    if (auto* root = tb::LayoutLoader::load("ettambre_sy.json")) {
        addChild(root);
        root->setPositionX(root->getPositionX() + origin.x);
        GameData::sharedGameData()->AddNodeX(root, 0.5f);
        auto* panel = layoutWidget<tb::ImageView>(root, PANEL_TAG, "LevelLayer");
        blinkIndex = 0;
        for (int i = 0; panel && i < 5; ++i) {
            auto* button = layoutWidget<tb::Button>(panel, FIRST_GAME_TAG + i, "LevelLayer");
            gameBtns[i] = button;
            if (!button) continue;
            button->addTouchEventListener(
                [this](tb::Ref* s, tb::Widget::TouchEventType t) { BtnClickCallBack(s, t); });
            tb::Vec2 p = GameData::get4sPoint(button->getPosition(), visibleSize, 20 * i + 50);
            button->setScale(REST_SCALE);
            if (i != 3) p.y -= 80;
            button->setPosition(p);
        }
        BlinkBtn();
    }
    addCornerButtons(visibleSize, origin);
    ShowBtnMusic();
    return true;
}

void LevelLayer::addCornerButtons(tb::Size visibleSize, tb::Vec2 origin) {
    auto onClick = [this](tb::Ref* s, tb::Widget::TouchEventType t) { BtnClickCallBack(s, t); };

    auto* exitButton = tb::Button::create("comm/exit.kvrnt", "comm/exit2.kvrnt", "");
    tb::Size exitSize = exitButton->getContentSize();
    exitButton->setPosition(origin.x + exitSize.width / 2, origin.y + exitSize.height / 2);
    exitButton->addTouchEventListener(onClick);
    exitButton->setTag(EXIT_TAG);
    exitButton->setScale(0.7f);
    addChild(exitButton, BUTTON_Z);

    btnMusic = tb::Button::create("comm/musicOn.kvrnt", "", "");
    tb::Size musicSize = btnMusic->getContentSize();
    btnMusic->setPosition(origin.x + visibleSize.width - musicSize.width / 2, visibleSize.height - 60);
    btnMusic->addTouchEventListener(onClick);
    btnMusic->setTag(MUSIC_TAG);
    addChild(btnMusic, BUTTON_Z);
}

void LevelLayer::BlinkBtn() {
    tb::Button* button = gameBtns[blinkIndex];
    blinkIndex = blinkIndex + 1 > 4 ? 0 : blinkIndex + 1;
    if (!button) return;
    button->runAction(tb::Sequence::create({
        tb::ScaleTo::create(PULSE_HALF_SECONDS, PULSE_SCALE),
        tb::ScaleTo::create(PULSE_HALF_SECONDS, REST_SCALE),
        tb::ScaleTo::create(PULSE_HALF_SECONDS, PULSE_SCALE),
        tb::ScaleTo::create(PULSE_HALF_SECONDS, REST_SCALE),
        tb::CallFunc::create([this] { BlinkBtn(); }),
    }));
}

void LevelLayer::BtnClickCallBack(tb::Ref* sender, tb::Widget::TouchEventType type) {
    if (type != tb::Widget::TouchEventType::ENDED) return;
    tb::log("LevelLayer>>>>>>>>>>>>>>>>>> click");
    auto* button = static_cast<tb::Button*>(sender);
    switch (button->getTag()) {
    case CHALLENGE_TAG:
        SceneSwitch::forward(GameTopLayer::createScene(0));
        break;
    case JIGSAW_TAG:
    case MEMORY_TAG:
    case DRAG_TAG:
    case FISH_TAG:
        break; // these games come with their own screens
    case MUSIC_TAG:
        MusicSwitch::toggle(true);
        ShowBtnMusic();
        break;
    case EXIT_TAG:
        GameData::sharedGameData()->ExitGame();
        break;
    default:
        break;
    }
}

void LevelLayer::ShowBtnMusic() {
    if (GameData::sharedGameData()->getBackGroundMusic()) {
        SoundManager::sharedSoundManager()->playBackgroundMusic("snd/bg.mp3");
        btnMusic->loadTextureNormal("comm/musicOn.kvrnt");
        return;
    }
    btnMusic->loadTextureNormal("comm/musicOff.kvrnt");
}

void LevelLayer::onKeyReleased(int keyCode) {
    if (keyCode == tb::KeyCode::BACK) GameData::sharedGameData()->ExitGame();
}
