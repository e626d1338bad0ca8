/*
 * Plays a picture-finding game against the clock. init builds the board and starts a countdown
 * that calls itself back until it is through; then LoadGame deals the first question and a
 * one-second timer starts. Taps arrive in BtnClickCallBack and change the score through
 * setFloatScore. bindScore compares the score with the thresholds and sets newLevel, which the
 * next LoadGame uses up by calling LoadLvl, so the grid changes between questions and not under
 * the player's finger.
 */
#include "games/challenge/GameTopLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "games/challenge/ChallengeLayout.h"
#include "games/challenge/FloatScore.h"
#include "games/challenge/WinLayer.h"
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/ScreenLayout.h"
#include "screen/StarBurst.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

#include <cstdlib>
#include <string>

namespace {

using namespace ChallengeLayout;

constexpr const char* SCREEN = "GameTopLayer";
constexpr int COUNTDOWN_Z = 11, PARTICLE_Z = 10;
constexpr int LEVEL_POINTS[5] = {100, 100, 150, 200, 250}; // indexed by level + 1
constexpr float PULSE_STEP_SECONDS = 0.19f;

std::string picturePath(int picture, bool variant) {
    return formatText(CHOICE_PICTURE, picture, variant ? 2 : 1);
}

// The generator's next non-negative value modulo n.
int draw48(int n) {
    return int(lrand48() % n);
}

} // namespace

tb::Scene* GameTopLayer::createScene(int level) {
    return ScreenFactory::createScene<GameTopLayer>(level);
}

GameTopLayer* GameTopLayer::create(int level) {
    return ScreenFactory::create<GameTopLayer>(level);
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
    SceneSwitch::addBackKeyHandler(this, [this] { goHome(); });

    bool playable = buildBoard();
    addCornerButtons();
    ShowBtnMusic();
    if (!playable) return true; // logged; home and the back key still lead out

    countdownImg = tb::ImageView::create();
    addChild(countdownImg, COUNTDOWN_Z);
    countdown = 3;
    DaoJiShi(nullptr);
    return true;
}

bool GameTopLayer::buildBoard() {
    auto* root = loadScreenLayout(this, LAYOUT_FILE, SCREEN);
    gamePanel = layoutWidget<tb::ImageView>(root, PANEL, SCREEN);
    if (!gamePanel) return false;
    auto click = clickMethod(this, &GameTopLayer::BtnClickCallBack);
    floatScore = tb::RefPtr<FloatScore>::adopt(
        new FloatScore(gamePanel, SCORE_FONT, SCORE_GLYPH_WIDTH, SCORE_GLYPH_HEIGHT, SCORE_FIRST_GLYPH));
    if (auto* holder = layoutWidget(gamePanel, STAR_HOLDER, SCREEN)) {
        for (int i = 0; i < STAR_COUNT; ++i) {
            stars[i] = layoutWidget<tb::ImageView>(holder, FIRST_STAR + i, SCREEN);
            if (stars[i]) stars[i]->loadTexture(STAR_DIM);
        }
    }
    if (auto* skip = layoutWidget<tb::Button>(gamePanel, SKIP, SCREEN)) onClick(skip, click);
    timeText = layoutWidget<tb::TextBMFont>(gamePanel, TIME, SCREEN);
    if (timeText) timeText->setString("100");
    score = 0;
    GameData* data = GameData::sharedGameData();
    bestScore = data->dataHistoryMax;
    scoreText = layoutWidget<tb::TextBMFont>(gamePanel, SCORE, SCREEN);
    bestText = layoutWidget<tb::TextBMFont>(gamePanel, BEST, SCREEN);
    if (bestText) bestText->setString(formatText("%i", bestScore));
    if (scoreText) floatPos = {scoreText->getPositionX() + 110, scoreText->getPositionY()};
    bindScore();

    for (int i = 0; i < CHOICE_COUNT; ++i) {
        choiceBtns[i] = layoutWidget<tb::Button>(gamePanel, FIRST_CHOICE + i, SCREEN);
        // The later code uses all twelve buttons without a null check, so one missing button makes
        // the board unplayable.
        if (!choiceBtns[i]) return false;
        onClick(choiceBtns[i], click);
        choiceBtns[i]->setVisible(false);
        // The layout places are kept because LoadLvl shifts the buttons from them; shifting from
        // the current places would add up from level to level.
        choicePos[i] = choiceBtns[i]->getPosition();
    }
    for (int k = 0; k < PICTURE_COUNT; ++k)
        picturePool[k] = k;
    return true;
}

void GameTopLayer::addCornerButtons() {
    auto click = clickMethod(this, &GameTopLayer::BtnClickCallBack);
    CornerButtons::addHome(this, BTN_HOME, click);

    MusicStyle style{.music = MUSIC_FILE};
    auto* musicButton = CornerButtons::add(this, style.onPicture, "", BTN_MUSIC, click);
    float x = tb::Director::instance().getVisibleOrigin().x + CornerButtons::HOME_INSET +
              musicButton->getContentSize().width;
    musicButton->setPosition(x, tb::Director::instance().getVisibleSize().height - CornerButtons::HOME_INSET);
    music = MusicButton(musicButton, style);
}

// One step of the countdown: the picture slides from the left edge to the middle in a second while
// it doubles in size, then DaoJiShiBack calls here again. Pictures 3, 2, 1 and 0 are shown, and
// the fifth call finds -1 and starts the game. The sound is played once, with the 3.
void GameTopLayer::DaoJiShi(tb::Node*) {
    if (countdown == 3) SoundManager::sharedSoundManager()->playEffectSound(COUNTDOWN_SOUND);
    if (countdown < 0) {
        countdownImg->setVisible(false);
        LoadGame();
        schedule([this](float dt) { CountTime(dt); }, 1.0f, "CountTime");
        timeLeft = ROUND_SECONDS;
        return;
    }
    tb::Size visibleSize = tb::Director::instance().getVisibleSize();
    countdownImg->setVisible(true);
    countdownImg->loadTexture(formatText(COUNTDOWN_PICTURE, countdown));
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
    // Level 3 uses the whole grid, so the table need not be searched. Below zero no button is in
    // use, which also keeps -1 from indexing the tables. At level 0 the answer is true for 4, 5
    // and 6.
    if (level == 3) return true;
    if (level < 0) return false;
    for (int k = 0; k < LEVEL_COUNT[level]; ++k) {
        if (LEVEL_BUTTONS[level][k] == index) return true;
    }
    return false;
}

void GameTopLayer::LoadLvl() {
    // The level cannot pass 3, the last row of the tables, because bindScore asks for a new level
    // at 2 or below only.
    level += 1;
    for (int i = 0; i < CHOICE_COUNT; ++i) {
        choiceBtns[i]->setPosition(choicePos[i]);
        bool inUse = isInUse(i);
        choiceBtns[i]->setVisible(inUse);
        choiceBtns[i]->setTouchEnabled(inUse);
    }
    tb::Vec2 p5 = choicePos[5], p6 = choicePos[6], p1 = choicePos[1];
    tb::Vec2 shift;
    // The shift is one step between buttons 5 and 6: with these at x 300 and 420, the grid moves
    // by 120. Level 1 also moves by half the height between buttons 5 and 1, and level 3 stays at
    // its layout places.
    if (level == 0 || level == 2) shift = {p6.x - p5.x, 0};
    if (level == 1) shift = {p6.x - p5.x, (p5.y - p1.y) / 2};
    for (int i = 0; i < CHOICE_COUNT; ++i)
        choiceBtns[i]->setPosition(choicePos[i] + shift);
}

void GameTopLayer::LoadGame() {
    if (newLevel) {
        LoadLvl();
        newLevel = false;
    }
    // Draws among all twelve buttons until one in use comes up. A level must have been entered
    // before this, as at level -1 no button is in use and the loop would not end.
    do {
        answer = draw48(CHOICE_COUNT);
    } while (!isInUse(answer));
    // The first poolCount entries are the pictures not yet shown. When they run out the whole
    // array is written anew, since the draws below have overwritten entries.
    if (poolCount == 0) {
        poolCount = PICTURE_COUNT;
        for (int k = 0; k < PICTURE_COUNT; ++k)
            picturePool[k] = k;
    }
    int r = draw48(poolCount);
    picture = picturePool[r];
    // The last unused picture fills the gap. With 5 left and r = 1, entry 4 is copied to place 1
    // and 4 remain, so no picture repeats before the pool is used up.
    picturePool[r] = picturePool[poolCount - 1];
    poolCount -= 1;
    for (int b = 0; b < CHOICE_COUNT; ++b) {
        if (isInUse(b)) choiceBtns[b]->loadTextureNormal(picturePath(picture, b == answer));
    }
}

void GameTopLayer::CountTime(float) {
    timeLeft -= 1;
    if (auto* text = gamePanel->findByTag<tb::TextBMFont>(TIME)) text->setString(formatText("%i", timeLeft));
    if (timeLeft != 0) return;
    // Stopped before the popup is made, so the clock does not run on below zero behind the result.
    unschedule("CountTime");
    // The game's own scene: during the page turn away from the game the running scene is the menu.
    tb::Scene* scene = getScene();
    if (!scene) return;
    if (auto* popup = WinLayer::create(score)) scene->addChild(popup);
}

void GameTopLayer::BtnClickCallBack(tb::Node* sender) {
    tb::log("GameTopLayer>>>>>>>>>>>>>>>>>> click");
    auto* button = static_cast<tb::Button*>(sender);
    int tag = button->getTag();
    SoundManager* sound = SoundManager::sharedSoundManager();
    if (tag >= FIRST_CHOICE && tag < FIRST_CHOICE + CHOICE_COUNT) {
        if (tag - FIRST_CHOICE == answer) {
            onRightTap(button);
            return;
        }
        // A wrong tap leaves the question standing, while a skip deals a new one. Both cost half
        // the level's points in whole numbers: at level 1 that is 150 / 2 = 75.
        sound->playEffectSound(WRONG_SOUNDS[draw48(int(WRONG_SOUNDS.size()))]);
        setFloatScore(-(levelPoints(level) / 2), floatPos);
        return;
    }
    if (music.tapped(sender)) return;
    switch (tag) {
    case SKIP:
        sound->playEffectSound(SKIP_SOUND);
        setFloatScore(-(levelPoints(level) / 2), floatPos);
        LoadGame();
        break;
    case BTN_HOME:
        GameData::sharedGameData()->Doflush();
        goHome();
        break;
    default:
        break;
    }
}

void GameTopLayer::onRightTap(tb::Button* button) {
    SoundManager::sharedSoundManager()->playEffectSound(RIGHT_SOUNDS[draw48(int(RIGHT_SOUNDS.size()))]);
    // The points count at once, but the next question waits for eight pulse steps of 0.19 seconds,
    // about 1.5 seconds. If this answer reaches a threshold, newLevel is already set when LoadGame
    // runs at the end.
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
    // The score stops at zero, yet the floating text shows the full change: with 30 points a cost
    // of 50 leaves 0 and shows -50.
    if (score < 0) score = 0;
    bindScore();
    floatScore->putFloatScore(formatText("%d", delta).c_str(), position, 0,
                              delta >= 0 ? tb::Color3B::GREEN : tb::Color3B::RED, delay);
}

void GameTopLayer::bindScore() {
    if (scoreText) scoreText->setString(formatText("%i", score));
    // A new record is stored and flushed as soon as it is reached, so it does not depend on the
    // round being finished.
    if (score > bestScore) {
        bestScore = score;
        GameData* data = GameData::sharedGameData();
        data->dataHistoryMax = score;
        if (bestText) bestText->setString(formatText("%i", bestScore));
        data->Doflush();
    }
    // Before the first level there is no threshold to look up. At level 0 a score of 400 passes
    // here, asks for the next level and lights star 0; level 1 then needs 1000.
    if (level < 0 || score < STAR_SCORE[level]) return;
    if (level <= 2) newLevel = true;
    // Stars have their own counter, so a lit star stays lit and is not lit again when the score
    // falls and recovers. After the fifth star the comparison is with 1000000, which keeps the
    // index inside the array for any score below that.
    if (score < STAR_SCORE[lastStar + 1]) return;
    lastStar += 1;
    if (tb::ImageView* star = stars[lastStar]) {
        star->loadTexture(STAR_LIT);
        okParticle(star->getPosition());
    }
}

void GameTopLayer::okParticle(tb::Vec2 point) {
    StarBurst::add(gamePanel, STAR_BURST, point, PARTICLE_Z);
}

void GameTopLayer::ShowBtnMusic() {
    music.show();
}

void GameTopLayer::goHome() {
    SceneSwitch::leaveGameForMenu();
}
