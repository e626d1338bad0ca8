#include "games/challenge/GameTopLayer.h"

#include "app/LayoutWidget.h"
#include "app/SceneSwitch.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "games/challenge/FloatScore.h"
#include "games/challenge/WinLayer.h"
#include "state/GameData.h"
#include "state/MusicSwitch.h"
#include "state/SoundManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* SCREEN = "GameTopLayer";
constexpr int PANEL_TAG = 30, SKIP_TAG = 32, SCORE_TAG = 46, TIME_TAG = 47, BEST_TAG = 48;
constexpr int FIRST_CHOICE_TAG = 200, STAR_HOLDER_TAG = 240, FIRST_STAR_TAG = 500;
constexpr int HOME_TAG = 101, MUSIC_TAG = 102;
constexpr int BUTTON_Z = 110, COUNTDOWN_Z = 11, PARTICLE_Z = 10;
constexpr int LEVEL_POINTS[5] = {100, 100, 150, 200, 250}; // indexed by level + 1
constexpr float PULSE_STEP_SECONDS = 0.19f;

std::string format(const char* fmt, int value) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

std::string picturePath(int picture, bool variant) {
    char path[64];
    std::snprintf(path, sizeof path, "tupian/game_level_%i_%i.kvrnt", picture, variant ? 2 : 1);
    return path;
}

// The generator's next non-negative value modulo n.
int draw48(int n) {
    return int(lrand48() % n);
}

} // namespace

tb::Scene* GameTopLayer::createScene(int level) {
    auto* scene = tb::Scene::create();
    if (auto* layer = GameTopLayer::create(level)) scene->addChild(layer);
    return scene;
}

GameTopLayer* GameTopLayer::create(int level) {
    auto* layer = new GameTopLayer();
    if (!layer->init(level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int GameTopLayer::levelPoints(int level) {
    return LEVEL_POINTS[level + 1];
}

GameTopLayer::GameTopLayer() = default;
GameTopLayer::~GameTopLayer() = default;

bool GameTopLayer::init(int) {
    lastStar = -1;
    newLevel = true;
    level = -1;
    poolCount = PICTURE_COUNT;
    srand48(long(tb::Clock::instance().nowSeconds()));
    GameData::showAd(1001);
    SceneSwitch::addKeyReleasedHandler(this, [this](int keyCode) { onKeyReleased(keyCode); });

    auto& director = tb::Director::instance();
    tb::Size visibleSize = director.getVisibleSize();
    tb::Vec2 origin = director.getVisibleOrigin();
    auto onClick = [this](tb::Ref* s, tb::Widget::TouchEventType t) { BtnClickCallBack(s, t); };

    auto* root = tb::LayoutLoader::load("zbt_tiaozhan.json");
    if (!root) {
        tb::log("GameTopLayer: the challenge layout is missing");
        return false;
    }
    addChild(root);
    root->setPositionX(root->getPositionX() + origin.x);
    GameData* data = GameData::sharedGameData();
    data->AddNodeX(root, 0.5f);

    gamePanel = layoutWidget<tb::ImageView>(root, PANEL_TAG, SCREEN);
    if (!gamePanel) return false;
    floatScore = tb::RefPtr<FloatScore>::adopt(new FloatScore(gamePanel, "fonts/FZHuPo-M04S", 25, 32, '0'));
    if (auto* holder = layoutWidget(gamePanel, STAR_HOLDER_TAG, SCREEN)) {
        for (int i = 0; i < 5; ++i) {
            stars[i] = layoutWidget<tb::ImageView>(holder, FIRST_STAR_TAG + i, SCREEN);
            if (stars[i]) stars[i]->loadTexture("jm_tiaozhan/star2.png");
        }
    }
    if (auto* skip = layoutWidget<tb::Button>(gamePanel, SKIP_TAG, SCREEN))
        skip->addTouchEventListener(onClick);
    timeText = layoutWidget<tb::TextBMFont>(gamePanel, TIME_TAG, SCREEN);
    if (timeText) timeText->setString("100");
    score = 0;
    bestScore = data->dataHistoryMax;
    scoreText = layoutWidget<tb::TextBMFont>(gamePanel, SCORE_TAG, SCREEN);
    bestText = layoutWidget<tb::TextBMFont>(gamePanel, BEST_TAG, SCREEN);
    if (bestText) bestText->setString(format("%i", bestScore));
    if (scoreText) floatPos = {scoreText->getPositionX() + 110, scoreText->getPositionY()};
    bindScore();

    for (int i = 0; i < 12; ++i) {
        choiceBtns[i] = layoutWidget<tb::Button>(gamePanel, FIRST_CHOICE_TAG + i, SCREEN);
        if (!choiceBtns[i]) return false;
        choiceBtns[i]->addTouchEventListener(onClick);
        choiceBtns[i]->setVisible(false);
        choicePos[i] = choiceBtns[i]->getPosition();
    }
    for (int k = 0; k < PICTURE_COUNT; ++k)
        picturePool[k] = k;

    addCornerButtons(visibleSize, origin);
    ShowBtnMusic();

    countdownImg = tb::ImageView::create();
    addChild(countdownImg, COUNTDOWN_Z);
    countdown = 3;
    DaoJiShi(nullptr);
    return true;
}

void GameTopLayer::addCornerButtons(tb::Size visibleSize, tb::Vec2 origin) {
    auto onClick = [this](tb::Ref* s, tb::Widget::TouchEventType t) { BtnClickCallBack(s, t); };

    auto* home = tb::Button::create("comm/menu_down1.kvrnt", "comm/menu_down2.kvrnt", "");
    home->setFlippedX(true);
    home->setPosition(origin.x + 60, visibleSize.height - 60);
    home->addTouchEventListener(onClick);
    home->setTag(HOME_TAG);
    addChild(home, BUTTON_Z);

    btnMusic = tb::Button::create("comm/musicOn.kvrnt", "", "");
    btnMusic->setPosition(origin.x + 60 + btnMusic->getContentSize().width, visibleSize.height - 60);
    btnMusic->addTouchEventListener(onClick);
    btnMusic->setTag(MUSIC_TAG);
    addChild(btnMusic, BUTTON_Z);
}

void GameTopLayer::DaoJiShi(tb::Node*) {
    if (countdown == 3) SoundManager::sharedSoundManager()->playEffectSound("snd/sound 184.mp3");
    if (countdown < 0) {
        countdownImg->setVisible(false);
        LoadGame();
        schedule([this](float dt) { CountTime(dt); }, 1.0f, "CountTime");
        timeLeft = ROUND_SECONDS;
        return;
    }
    tb::Size visibleSize = tb::Director::instance().getVisibleSize();
    countdownImg->setVisible(true);
    countdownImg->loadTexture(format("comm/d%i.png", countdown));
    countdownImg->setPosition(0, visibleSize.height / 2);
    countdownImg->setScale(1.0f);
    countdownImg->runAction(tb::Sequence::create({
        tb::Spawn::create({
            tb::MoveTo::create(1.0f, {visibleSize.width / 2, visibleSize.height / 2}),
            tb::ScaleTo::create(1.0f, 2.0f),
        }),
        tb::CallFuncN::create([this](tb::Node* node) { DaoJiShiBack(node); }),
    }));
    --countdown;
}

void GameTopLayer::DaoJiShiBack(tb::Node* node) {
    DaoJiShi(node);
}

bool GameTopLayer::isInUse(int index) const {
    if (level == 3) return true;
    if (level < 0) return false;
    for (int k = 0; k < LEVEL_COUNT[level]; ++k) {
        if (LEVEL_BUTTONS[level][k] == index) return true;
    }
    return false;
}

void GameTopLayer::LoadLvl() {
    level += 1;
    for (int i = 0; i < 12; ++i) {
        choiceBtns[i]->setPosition(choicePos[i]);
        bool inUse = isInUse(i);
        choiceBtns[i]->setVisible(inUse);
        choiceBtns[i]->setTouchEnabled(inUse);
    }
    tb::Vec2 p5 = choicePos[5], p6 = choicePos[6], p1 = choicePos[1];
    tb::Vec2 shift;
    if (level == 0 || level == 2) shift = {p6.x - p5.x, 0};
    if (level == 1) shift = {p6.x - p5.x, (p5.y - p1.y) / 2};
    for (int i = 0; i < 12; ++i)
        choiceBtns[i]->setPosition(choicePos[i] + shift);
}

void GameTopLayer::LoadGame() {
    if (newLevel) {
        LoadLvl();
        newLevel = false;
    }
    do {
        answer = draw48(12);
    } while (!isInUse(answer));
    if (poolCount == 0) {
        poolCount = PICTURE_COUNT;
        for (int k = 0; k < PICTURE_COUNT; ++k)
            picturePool[k] = k;
    }
    int r = draw48(poolCount);
    picture = picturePool[r];
    picturePool[r] = picturePool[poolCount - 1];
    poolCount -= 1;
    for (int b = 0; b < 12; ++b) {
        if (isInUse(b)) choiceBtns[b]->loadTextureNormal(picturePath(picture, b == answer));
    }
}

void GameTopLayer::CountTime(float) {
    timeLeft -= 1;
    if (auto* text = gamePanel->findByTag<tb::TextBMFont>(TIME_TAG)) text->setString(format("%i", timeLeft));
    if (timeLeft != 0) return;
    unschedule("CountTime");
    // The game's own scene: during the page turn away from the game the running scene is the menu.
    tb::Scene* scene = getScene();
    if (!scene) return;
    if (auto* popup = WinLayer::create(score)) scene->addChild(popup);
}

void GameTopLayer::BtnClickCallBack(tb::Ref* sender, tb::Widget::TouchEventType type) {
    if (type != tb::Widget::TouchEventType::ENDED) return;
    tb::log("GameTopLayer>>>>>>>>>>>>>>>>>> click");
    auto* button = static_cast<tb::Button*>(sender);
    int tag = button->getTag();
    SoundManager* sound = SoundManager::sharedSoundManager();
    if (tag >= FIRST_CHOICE_TAG && tag < FIRST_CHOICE_TAG + 12) {
        if (tag - FIRST_CHOICE_TAG == answer) {
            onRightTap(button);
            return;
        }
        sound->playEffectSound(draw48(2) == 0 ? "snd/sound_wrong.mp3" : "snd/sound_wrong_1.mp3");
        setFloatScore(-(levelPoints(level) / 2), floatPos);
        return;
    }
    switch (tag) {
    case SKIP_TAG:
        sound->playEffectSound("snd/sound_wrong_1.mp3");
        setFloatScore(-(levelPoints(level) / 2), floatPos);
        LoadGame();
        break;
    case HOME_TAG:
        GameData::sharedGameData()->Doflush();
        goHome();
        break;
    case MUSIC_TAG:
        MusicSwitch::toggle(true);
        ShowBtnMusic();
        break;
    default:
        break;
    }
}

void GameTopLayer::onRightTap(tb::Button* button) {
    SoundManager::sharedSoundManager()->playEffectSound(draw48(2) == 0 ? "snd/sound_right.mp3"
                                                                       : "snd/sound_right_1.mp3");
    setFloatScore(levelPoints(level), floatPos);
    std::vector<tb::FiniteTimeAction*> steps;
    for (int i = 0; i < 4; ++i) {
        steps.push_back(tb::ScaleTo::create(PULSE_STEP_SECONDS, 1.1f));
        steps.push_back(tb::ScaleTo::create(PULSE_STEP_SECONDS, 0.9f));
    }
    steps.push_back(tb::CallFunc::create([this] { LoadGame(); }));
    button->runAction(tb::Sequence::create(steps));
}

void GameTopLayer::setFloatScore(int delta, tb::Vec2 position) {
    setFloatScore(delta, position, 0.01f);
}

void GameTopLayer::setFloatScore(int delta, tb::Vec2 position, float delay) {
    score += delta;
    if (score < 0) score = 0;
    bindScore();
    floatScore->putFloatScore(format("%d", delta).c_str(), position, 0,
                              delta >= 0 ? tb::Color3B::GREEN : tb::Color3B::RED, delay);
}

void GameTopLayer::bindScore() {
    if (scoreText) scoreText->setString(format("%i", score));
    if (score > bestScore) {
        bestScore = score;
        GameData* data = GameData::sharedGameData();
        data->dataHistoryMax = score;
        if (bestText) bestText->setString(format("%i", bestScore));
        data->Doflush();
    }
    if (level < 0 || score < STAR_SCORE[level]) return;
    if (level <= 2) newLevel = true;
    if (score < STAR_SCORE[lastStar + 1]) return;
    lastStar += 1;
    if (tb::ImageView* star = stars[lastStar]) {
        star->loadTexture("jm_tiaozhan/star1.png");
        okParticle(star->getPosition());
    }
}

void GameTopLayer::okParticle(tb::Vec2 point) {
    auto* burst = tb::ParticleSystem::createFlower();
    burst->setTextureFile("comm/stars.kvrnt");
    burst->setDuration(1.0f);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(point);
    gamePanel->addChild(burst, PARTICLE_Z);
}

void GameTopLayer::ShowBtnMusic() {
    if (GameData::sharedGameData()->getBackGroundMusic()) {
        SoundManager::sharedSoundManager()->playBackgroundMusic("snd/bg1.mp3");
        btnMusic->loadTextureNormal("comm/musicOn.kvrnt");
        return;
    }
    btnMusic->loadTextureNormal("comm/musicOff.kvrnt");
}

void GameTopLayer::goHome() {
    SceneSwitch::leaveGameForMenu();
}

void GameTopLayer::onKeyReleased(int keyCode) {
    if (keyCode == tb::KeyCode::BACK) goHome();
}
