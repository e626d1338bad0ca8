/*
 * Deals a board of card pairs and runs it until every pair is found. The scene function stores the
 * board settings, initUI fetches the widgets and initLevel deals; the next button goes back to
 * initLevel with another picture set. A touch passes through onTouchBegan and openCard, then
 * showMerge and checkWin if the two open cards agree. Touches and the two closing timers share the
 * slots openFirst and openSecond, where -1 means empty. Drifting is a loop in which Fly starts the
 * moves and each finished move calls FlyOver, which wraps cards around and calls Fly again.
 */
#include "games/memory/GameMemoLayer.h"

#include "assets/DesignSize.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/GameRandom.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/ScreenLayout.h"
#include "screen/StarBurst.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

#include <string>

namespace {

using namespace MemoLayout;

constexpr const char* SCREEN = "GameMemoLayer";
constexpr float BACKGROUND_SCALE = 1.4f;
constexpr float STILL_SCALE = 0.7f, SMALL_SCALE = 0.5f; // 4 and 6 cards; 12 cards
constexpr int BURST_Z = 110;
// Drifting cards leave past the right edge and come back in from the left.
constexpr float FLY_OUT = 99, FLY_PAST = 97;

struct BoardType {
    int tileCount;
    int flyMode;
};

// Scene types 1..4; any other type gets 4 still cards, like type 1.
BoardType boardType(int type) {
    switch (type) {
    case 2:
        return {6, 1};
    case 3:
        return {12, 0};
    case 4:
        return {12, 1};
    default:
        return {4, 0};
    }
}

// Card i's lower-left corner in visible-area points (integer arithmetic): columns of two (of three
// with 12 cards), filled from the bottom.
tb::Vec2 gridPosition(int i, int tileCount, int w, int h) {
    // With 1280 x 720 and 12 cards, card 4 has dx 80 and dy 45: column 1 gives x = 320 + 80 = 400,
    // row 1 gives y = 360 - 45 - 45 = 270. With 6 cards, card 3 has dx 160 and dy 80, so it lands
    // at 480, 400.
    int columns = tileCount / 2 + 1, rows = 3;
    if (tileCount == 12) {
        columns = 4;
        rows = 4;
    }
    int dy = h / (rows * rows);
    int dx = w / (columns * columns);
    if (tileCount <= 11) dx *= 2;
    // The quotient is the column, i / (rows - 1) rounded down: one of the rows counted in the
    // spacing holds no cards.
    int x = ((i + rows - 1) / (rows - 1) - 1) * (w / columns) + dx;
    int row = i % (rows - 1);
    int y = row == 0 ? h / rows - 2 * dy : row == 1 ? 2 * (h / rows) - dy : 3 * (h / rows);
    if (tileCount == 12) y -= dy;
    return {float(x), float(y)};
}

std::string facePath(int set, int value) {
    // Values 3 apart share a letter, so callers must pass the set from faceSet, or a 12-card board
    // would show the same picture for two different pairs.
    return formatText(CARD_FACE, set, CARD_LETTERS[value % 3]);
}

const char* backPath(int i) {
    return i % 2 == 0 ? BACK_EVEN : BACK_ODD;
}

int nextSet(int set) {
    return set + 1 > SET_COUNT ? 1 : set + 1;
}

} // namespace

tb::Scene* GameMemoLayer::scene(int type, int objectSet) {
    return ScreenFactory::scene<GameMemoLayer>([type, objectSet](GameMemoLayer& layer) {
        BoardType board = boardType(type);
        layer.tileCount = board.tileCount;
        layer.flyMode = board.flyMode;
        layer.objectSet = objectSet;
    });
}

GameMemoLayer::GameMemoLayer() = default;
GameMemoLayer::~GameMemoLayer() = default;

void GameMemoLayer::initUI() {
    GameData::showAd(1001);
    tileScale = tileCount == 12 ? SMALL_SCALE : STILL_SCALE;
    SceneSwitch::addBackKeyHandler(this, [this] { goHome(); });
    root = loadScreenLayout(this, LAYOUT_FILE, SCREEN);

    bgImg = layoutWidget<tb::ImageView>(root, BACKGROUND, SCREEN);
    if (bgImg) bgImg->setScale(BACKGROUND_SCALE);
    btnNext = layoutWidget<tb::Button>(root, NEXT, SCREEN);
    if (btnNext) onClick(btnNext, clickMethod(this, &GameMemoLayer::menuBackCallback));
    if (auto* hint = layoutWidget(root, HINT, SCREEN)) hint->setVisible(false);
    // Both listenToCards and initLevel use the background, the next button and all the cards
    // without null checks, so one missing widget skips both calls.
    bool complete = bgImg && btnNext;
    for (int i = 0; i < CARD_COUNT; ++i) {
        tiles[i] = layoutWidget<tb::ImageView>(root, FIRST_CARD + i, SCREEN);
        complete = complete && tiles[i];
        if (!tiles[i]) continue;
        // gridPosition and the drift limits refer to a card's lower-left corner, so the anchor has
        // to be there too.
        tiles[i]->setAnchorPoint({0, 0});
        tiles[i]->setScale(tileScale);
    }
    if (complete) listenToCards();
    addButtons();
    if (complete) initLevel(); // otherwise logged; home and the back key still lead out
}

// Each card gets its own clone of one listener; the shared handler tells the cards apart by the
// target node. Cards react when the touch begins, so the move and end handlers do nothing.
void GameMemoLayer::listenToCards() {
    auto* listener = tb::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tb::Touch* touch, tb::Node* target) {
        return onTouchBegan(touch, target);
    };
    listener->onTouchMoved = [](tb::Touch*, tb::Node*) {};
    listener->onTouchEnded = [](tb::Touch*, tb::Node*) {};
    auto& dispatcher = tb::Director::instance().getEventDispatcher();
    for (tb::ImageView* card : tiles)
        dispatcher.addEventListenerWithSceneGraphPriority(listener->clone(), card);
}

void GameMemoLayer::addButtons() {
    tb::Size visibleSize = tb::Director::instance().getVisibleSize();
    auto click = clickMethod(this, &GameMemoLayer::menuBackCallback);
    MusicStyle style{.music = nullptr, .flushBeforeToggle = false};
    btnMusic = CornerButtons::add(this, style.onPicture, "", BTN_MUSIC, click);
    btnMusic->setPosition(visibleSize.width - CornerButtons::HOME_INSET,
                          visibleSize.height - CornerButtons::HOME_INSET);
    btnMusic->setVisible(false);
    // The wrapper takes the finished button, so it is set after the button exists and before
    // ShowBtnMusic uses it.
    music = MusicButton(btnMusic, style);
    ShowBtnMusic();
    CornerButtons::addHome(this, BTN_HOME, click);
}

void GameMemoLayer::initLevel() {
    for (int i = 0; i < CARD_COUNT; ++i) {
        // A card may still be drifting from the last board. Its move has to end before placeCards
        // clears the flying flags, or Fly would start a second move on top of it.
        tiles[i]->stopAllActions();
        tiles[i]->setVisible(i < tileCount);
        tiles[i]->loadTexture(backPath(i));
    }
    btnNext->setVisible(false);
    btnNext->setTouchEnabled(false);
    openFirst = openSecond = -1;

    bgImg->loadTexture(formatText(BACKGROUND_PICTURE, GameRandom::draw(BACKGROUND_COUNT) + 1));
    float visibleWidth = tb::Director::instance().getVisibleSize().width;
    // Zero marks the first deal. The layout scale is stored and widened once; without the test
    // every new board would multiply the scale again. A visible width 1.5 times the design width
    // turns 1.4 into 2.1.
    if (bgScale == 0) {
        bgScale = bgImg->getScaleX();
        bgImg->setScale(bgScale * visibleWidth / DesignSize::WIDTH);
    }
    placeCards();
    deal();
    if (flyMode == 1) Fly();
}

void GameMemoLayer::placeCards() {
    tb::Size visibleSize = tb::Director::instance().getVisibleSize();
    for (int i = 0; i < tileCount; ++i) {
        matched[i] = 0;
        flying[i] = 0;
        tb::Vec2 p = gridPosition(i, tileCount, int(visibleSize.width), int(visibleSize.height));
        tiles[i]->setPositionY(p.y);
        setVisibleX(i, p.x);
    }
}

// Draws pair values at random and redraws any that is already dealt twice. The loop can end
// because there are exactly two places per value: with 4 cards, the draws 1, 1, 1, 0, 0 drop the
// third 1 and deal 1, 1, 0, 0.
void GameMemoLayer::deal() {
    std::array<int, CARD_COUNT / 2> dealt{};
    int pairs = tileCount / 2;
    for (int next = 0; next < tileCount;) {
        int value = GameRandom::draw(pairs);
        if (dealt[value] >= 2) continue;
        dealt[value] += 1;
        cards[next++] = value;
    }
}

bool GameMemoLayer::onTouchBegan(tb::Touch* touch, tb::Node* target) {
    // The tag gives the card's index, as initUI looked the cards up under FIRST_CARD + i.
    int i = target->getTag() - FIRST_CARD;
    if (i < 0 || i >= tileCount) return false;
    tb::ImageView* card = tiles[i];
    if (!card->isVisible() || matched[i]) return false;
    // With both slots taken a third card stays shut until a timer frees a slot.
    if (openFirst != -1 && openSecond != -1) return false;
    if (openFirst == i || openSecond == i) return false;
    // In the card's own space the unscaled content size is the right bound, whatever the card's
    // scale and drift.
    tb::Vec2 local = card->convertToNodeSpace(touch->getLocation());
    tb::Size size = card->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    openCard(i);
    return true;
}

void GameMemoLayer::openCard(int i) {
    int value = cards[i];
    int set = faceSet(value);
    tiles[i]->loadTexture(facePath(set, value));
    tb::log("fan :%i,answer:%i,showpos=%i", i, value, set);
    PlayCarSounc(value % 3);
    // A slot's timer that is still pending keeps running: the new card closes when it fires.
    if (openFirst == -1) {
        // The first slot can empty while the second card is still open, so a card put here may
        // also complete a pair and is compared with openSecond.
        openFirst = i;
        if (openSecond != -1 && cards[openSecond] == value) showMerge();
        if (!isScheduled("OpenOver"))
            scheduleOnce([this](float dt) { OpenOver(dt); }, OPEN_SECONDS, "OpenOver");
        return;
    }
    openSecond = i;
    if (cards[openFirst] == value) showMerge();
    if (!isScheduled("OpenOverII"))
        scheduleOnce([this](float dt) { OpenOverII(dt); }, OPEN_SECONDS, "OpenOverII");
}

// With objectSet 1 and more than one set, value 1 shows letter 1 of set 1 and value 4 shows letter
// 1 of set 2.
int GameMemoLayer::faceSet(int value) const {
    return value < 3 ? objectSet : nextSet(objectSet);
}

void GameMemoLayer::OpenOver(float) {
    // A found pair empties both slots but leaves the timers running, so a timer can fire with
    // nothing to close. This test is also what keeps found cards face up.
    if (openFirst == -1) return;
    tiles[openFirst]->loadTexture(backPath(openFirst));
    openFirst = -1;
}

void GameMemoLayer::OpenOverII(float) {
    if (openSecond == -1) return;
    tiles[openSecond]->loadTexture(backPath(openSecond));
    openSecond = -1;
}

void GameMemoLayer::PlayCarSounc(int) {
    std::string path = formatText(CARD_SOUND, GameRandom::draw(SPRING_COUNT) + 1);
    SoundManager::sharedSoundManager()->playEffectSound(path.c_str());
    tb::log("move sound :%s", path.c_str());
}

// Needs both slots filled. The slots are read for the bursts and the matched flags before they are
// emptied for the next two cards.
void GameMemoLayer::showMerge() {
    SoundManager::sharedSoundManager()->playEffectSound(MATCH_SOUND);
    // The bursts go to the cards' lower-left corners, in the layer's space.
    Explosion(convertToNodeSpace(root->convertToWorldSpace(tiles[openFirst]->getPosition())));
    Explosion(convertToNodeSpace(root->convertToWorldSpace(tiles[openSecond]->getPosition())));
    matched[openFirst] = 1;
    matched[openSecond] = 1;
    openFirst = openSecond = -1;
    checkWin();
}

void GameMemoLayer::checkWin() {
    for (int i = 0; i < tileCount; ++i) {
        if (!matched[i]) return;
    }
    SoundManager::sharedSoundManager()->playEffectSound(WIN_SOUND);
    btnNext->setVisible(true);
    btnNext->setTouchEnabled(true);
}

void GameMemoLayer::Explosion(tb::Vec2 point) {
    StarBurst::add(this, BURST, point, BURST_Z);
}

void GameMemoLayer::Fly() {
    float w = tb::Director::instance().getVisibleSize().width;
    for (int i = 0; i < tileCount; ++i) {
        if (flying[i]) continue;
        // The time for a full screen width is 14.0 to 16.9 s. A card in mid-screen with 15 s drawn
        // gets half of that, 7.5 s, so cards starting further right arrive sooner.
        float seconds = float(GameRandom::draw(30)) / 10 + 14.0f;
        float x = visibleX(i);
        tb::Vec2 to{w + FLY_OUT - rootShift(), tiles[i]->getPositionY()};
        tiles[i]->runAction(tb::Sequence::create({
            tb::MoveTo::create((w - x) * seconds / w, to),
            tb::CallFunc::create([this] { FlyOver(); }),
        }));
        flying[i] = 1;
    }
}

// Runs when any card's move ends and checks all cards, since the callback does not say which one
// arrived. FLY_PAST is 2 less than FLY_OUT, so a card stopping at its target counts as past even
// with rounding. Cards still on their way keep their flag, and the closing Fly starts only the
// wrapped ones.
void GameMemoLayer::FlyOver() {
    float w = tb::Director::instance().getVisibleSize().width;
    for (int i = 0; i < tileCount; ++i) {
        if (visibleX(i) <= w + FLY_PAST) continue;
        tiles[i]->stopAllActions();
        flying[i] = 0;
        setVisibleX(i, -FLY_OUT);
    }
    Fly();
}

float GameMemoLayer::rootShift() const {
    return root->convertToWorldSpace({0, 0}).x - convertToWorldSpace({0, 0}).x;
}

float GameMemoLayer::visibleX(int i) const {
    return tiles[i]->getPositionX() + rootShift();
}

void GameMemoLayer::setVisibleX(int i, float x) {
    // The inverse of visibleX: with the root shifted by 100, visible x 0 is position -100 inside
    // the root.
    tiles[i]->setPositionX(x - rootShift());
}

void GameMemoLayer::ShowBtnMusic() {
    music.show();
}

void GameMemoLayer::menuBackCallback(tb::Node* sender) {
    tb::log(" >>sGameMemoLayer::menuBackCallback ");
    // The music button shares this callback and gets the first look; a tap it handles must not
    // reach the switch.
    if (music.tapped(sender)) return;
    switch (sender->getTag()) {
    case BTN_HOME:
        goHome();
        break;
    case NEXT:
        // A 12-card board shows two neighbouring sets, so half of its pictures return on the next
        // board.
        objectSet = nextSet(objectSet);
        initLevel();
        break;
    default:
        break;
    }
}

void GameMemoLayer::goHome() {
    SceneSwitch::leaveGameForMenu();
}
