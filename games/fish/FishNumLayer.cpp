/*
 * Plays a counting game in rounds, using widgets looked up by tag and sprites that are created
 * once and reused. init builds the screen and calls JumpOver, which draws three different numbers
 * and refreshes the buckets and the rope. A tap on the right bucket closes canChoose and starts
 * scareOver, which runs again at the end of each jump until jumpNum equals fishNum and then calls
 * JumpOver for the next round. Layout widgets stay null if the background is not found, so later
 * steps test them before use.
 */
#include "games/fish/FishNumLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/gfx/Animate.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/fish/FishLayout.h"
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/GameRandom.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/ScreenLayout.h"
#include "state/GameData.h"
#include "state/LibraryResets.h"
#include "state/SoundManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace FishLayout;

constexpr const char* SCREEN = "FishNumLayer";
constexpr int ELEPHANT_Z = 5;
constexpr float MARK_SCALE = 0.01f;
// A bucket rests at TONG_SCALE and swells to SWELL_SCALE when chosen; ShowCurrentTong puts it back
// for the next round.
constexpr float TONG_SCALE = 1.1f, SWELL_SCALE = 1.5f, SWELL_SECONDS = 1.0f;
// COUNT_SECONDS must stay below SHRINK_SECONDS, the length of a whole jump, so that one number has
// finished growing before the next jump resets its scale.
constexpr float COUNT_SCALE = 1.3f, COUNT_SECONDS = 1.2f;
// A jump: along the curve and turning for 1.2 s, shrinking to nothing for 0.3 s more.
constexpr float JUMP_SECONDS = 1.2f, SHRINK_SECONDS = 1.5f, JUMP_ROTATION = 180;
constexpr float JUMP_RISE = 150, JUMP_DIP = 50;
constexpr float FISH_FRAME_SECONDS = 0.5f, DAXIANG_FRAME_SECONDS = 0.6f;
// At two frames of 0.5 s a loop lasts one second, so this many loops is endless in practice;
// stopAllActions is what ends the animation.
constexpr unsigned FISH_LOOPS = 4294967295u;
// With these values the ad comes at the 2nd, 12th, 22nd elephant animation and so on. The count
// runs on across visits, so it need not come in each one.
constexpr int AD_EVERY = 10, AD_AT = 2;

// fishNum must be 1..10, as it indexes FISH_NAME without a check. For example, (4, 2) gives
// "octopus2.png".
std::string animalFrame(int fishNum, int frame) {
    return formatText(ANIMAL_FRAME, FISH_NAME[fishNum - 1], frame);
}

// The world position of a node's anchor point.
tb::Vec2 worldAnchor(const tb::Node* node) {
    // The anchor is a fraction of the size: 0.5, 0.5 on a 200 by 100 node is the local point 100,
    // 50. Scaling a node keeps its anchor point in place, so the result also holds for the tiny
    // elephant mark.
    tb::Size size = node->getContentSize();
    tb::Vec2 anchor = node->getAnchorPoint();
    return node->convertToWorldSpace({anchor.x * size.width, anchor.y * size.height});
}

// A sprite of the frame; an empty one (logged) when the sheet lacks it, so the game still runs.
tb::Sprite* spriteOfFrame(const char* frame) {
    if (tb::Sprite* sprite = tb::Sprite::createWithSpriteFrameName(frame)) return sprite;
    tb::log("%s: no sprite frame %s", SCREEN, frame);
    return tb::Sprite::create();
}

} // namespace

tb::Scene* FishNumLayer::createScene() {
    return ScreenFactory::createScene<FishNumLayer>();
}

FishNumLayer* FishNumLayer::create() {
    return ScreenFactory::create<FishNumLayer>();
}

FishNumLayer::FishNumLayer() = default;
FishNumLayer::~FishNumLayer() = default;

bool FishNumLayer::init() {
    tb::log("FishNumLayer init");
    SceneSwitch::addBackKeyHandler(this, [this] { goHome(); });
    canChoose = true;
    // Other games draw from the C library's generator; this one draws from the engine's.
    srand48(long(uint32_t(tb::Clock::instance().nowMilliseconds())));
    GameData::showAd(1001);

    // The widgets come first because addSprites places the elephant by its mark. JumpOver comes
    // last because it uses both the widgets and the sprites.
    takeLayoutWidgets(loadScreenLayout(this, LAYOUT_FILE, SCREEN));
    auto onButton = clickMethod(this, &FishNumLayer::buyBtnCallback);
    // This button carries the same tag and callback as the layout's own home button, which
    // takeLayoutWidgets hides, so buyBtnCallback needs one test for both.
    CornerButtons::addHome(this, BTN_HOME, onButton);
    if (countImg) countImg->setVisible(false);
    addSprites();

    ShowBtnMusic();
    JumpOver();
    return true;
}

void FishNumLayer::takeLayoutWidgets(tb::Widget* root) {
    auto* beach = layoutWidget<tb::ImageView>(root, BACKGROUND, SCREEN);
    // Leaving here keeps the rope, buckets, mark and count display null, which the round methods
    // tolerate.
    if (!beach) return;
    beach->loadTexture(BACKGROUND_PICTURE);
    GameData* data = GameData::sharedGameData();

    rope = layoutWidget<tb::ImageView>(beach, ROPE, SCREEN);
    data->AddNodeX(rope, 0.5f);

    auto onImage = clickMethod(this, &FishNumLayer::buyImgCallback);
    for (int i = 0; i < BUCKET_COUNT; ++i) {
        tongs[i] = layoutWidget<tb::ImageView>(beach, FIRST_BUCKET + i, SCREEN);
        tongNums[i] = layoutWidget<tb::ImageView>(tongs[i], FIRST_BUCKET_NUMBER + i, SCREEN);
        if (!tongs[i]) continue;
        tongs[i]->setTouchEnabled(true);
        onClick(tongs[i], onImage);
        data->AddNodeX(tongs[i], 0.5f);
    }
    daxiangMark = layoutWidget<tb::ImageView>(beach, ELEPHANT_MARK, SCREEN);
    if (daxiangMark) {
        onClick(daxiangMark, onImage);
        daxiangMark->setScale(MARK_SCALE);
    }

    auto onButton = clickMethod(this, &FishNumLayer::buyBtnCallback);
    btnSpare = layoutWidget<tb::Button>(beach, BTN_SPARE, SCREEN);
    btnHome = layoutWidget<tb::Button>(beach, BTN_HOME, SCREEN);
    btnMusic = layoutWidget<tb::Button>(beach, BTN_MUSIC, SCREEN);
    for (tb::Button* button : {btnSpare, btnHome, btnMusic}) {
        if (!button) continue;
        onClick(button, onButton);
        button->setVisible(false);
    }
    music = MusicButton(btnMusic, MusicStyle{.onPicture = MUSIC_ON,
                                             .offPicture = MUSIC_OFF,
                                             .music = MUSIC_FILE,
                                             .flushBeforeToggle = false});
    countImg = layoutWidget<tb::ImageView>(beach, COUNT, SCREEN);
}

void FishNumLayer::addSprites() {
    tb::SpriteFrameCache& frames = tb::SpriteFrameCache::instance();
    // Both sheets must be in the cache before spriteOfFrame looks up its frames by name.
    frames.addSpriteFramesWithFile(ANIMAL_SHEET, ANIMAL_TEXTURE);
    frames.addSpriteFramesWithFile(ELEPHANT_SHEET, ELEPHANT_TEXTURE);
    for (int i = 0; i < MAX_COUNT; ++i) {
        fishes[i] = spriteOfFrame(FIRST_ANIMAL_FRAME);
        // A provisional place: ShowCurrentFish sets the real one when it makes the animal visible.
        fishes[i]->setPosition(100, 100 + 40 * i);
        addChild(fishes[i]);
        fishes[i]->setVisible(false);
    }
    daxiang = spriteOfFrame(formatText(ELEPHANT_FRAME, 1).c_str());
    // A world point is used as a position in this layer, which is right only while the layer lies
    // unscaled at the world origin. ShowCurrentFish and scareOver rely on the same.
    if (daxiangMark) daxiang->setPosition(worldAnchor(daxiangMark));
    addChild(daxiang);
    daxiang->setLocalZOrder(ELEPHANT_Z);
    if (daxiangMark) daxiangMark->setVisible(false);
}

void FishNumLayer::ShowBtnMusic() {
    music.show();
}

int FishNumLayer::drawNumber() {
    return GameRandom::draw(MAX_COUNT) + 1;
}

int FishNumLayer::drawTong() {
    return GameRandom::draw(BUCKET_COUNT);
}

// Starts a round: init calls it for the first and scareOver for those after. It reopens canChoose,
// which stays closed from the right tap until the last animal has jumped.
void FishNumLayer::JumpOver() {
    AnimalDaxiang();
    canChoose = true;
    fishNum = drawNumber();
    // Wrong numbers are drawn again until they differ from the right one and from each other. With
    // ten numbers and three buckets a free one is always left.
    do {
        otherNum1 = drawNumber();
    } while (otherNum1 == fishNum);
    do {
        otherNum2 = drawNumber();
    } while (otherNum2 == fishNum || otherNum2 == otherNum1);
    rightTong = drawTong();
    // Undoes the growth of the last jump. The display itself stays visible, so the final count of
    // one round remains until the next round's first jump.
    if (countImg) countImg->setScale(1.0f);
    ShowCurrentTong();
    ShowCurrentFish();
}

void FishNumLayer::ShowCurrentTong() {
    const std::string right = formatText(NUMBER_PICTURE, fishNum);
    const std::string a = formatText(NUMBER_PICTURE, otherNum1);
    const std::string b = formatText(NUMBER_PICTURE, otherNum2);
    for (tb::ImageView* tong : tongs)
        if (tong) tong->setScale(TONG_SCALE);
    // The right number takes its bucket's place; the first wrong one sits in the middle unless the
    // right one does.
    const std::string* pictures[3][3] = {{&right, &a, &b}, {&a, &right, &b}, {&b, &a, &right}};
    // The row is chosen by the right bucket. With numbers 4 (right), 7 and 9 and rightTong 2, the
    // buckets read 9, 7, 4.
    for (int i = 0; i < BUCKET_COUNT; ++i)
        if (tongNums[i]) tongNums[i]->loadTexture(*pictures[rightTong][i]);
}

void FishNumLayer::ShowCurrentFish() {
    if (!rope) return;
    rope->loadTexture(formatText(ROPE_PICTURE, fishNum));
    const float width = rope->getContentSize().width;
    const tb::Vec2 origin = worldAnchor(rope);
    const Placement& row = PLACEMENTS[fishNum - 1];
    // Animals beyond fishNum need no hiding: they are either still invisible or were shrunk to
    // scale 0 by their last jump.
    for (int i = 0; i < fishNum; ++i) {
        tb::Sprite* fish = fishes[i];
        fish->setVisible(true);
        fish->setScale(1.0f);
        // The frame animation of an earlier round is still running on a reused sprite and would
        // compete with the new one.
        fish->stopAllActions();
        fish->setSpriteFrame(animalFrame(fishNum, 1));
        fish->setRotation(float(row.rotation));
        const float zigzag = i % 2 == 1 || fishNum <= 3 ? -ZIGZAG : 0;
        // Rope units are scaled by the picture's width, while HANG and the zigzag are plain
        // points. For count 4 on a rope 800 wide, animal 0 is at -185, -50 from the rope's anchor
        // and animal 1 at -45, -70.
        fish->setPosition(origin.x + (row.x[i] - ROPE_MIDDLE) * width / ROPE_UNITS,
                          origin.y - HANG + zigzag + row.yOffset * width / ROPE_UNITS);
        AnimalFish(fish);
    }
}

void FishNumLayer::AnimalFish(tb::Sprite* sprite) {
    sprite->setVisible(true);
    auto* animation = tb::Animation::create({animalFrame(fishNum, 2), animalFrame(fishNum, 1)},
                                            FISH_FRAME_SECONDS, FISH_LOOPS);
    sprite->runAction(tb::Animate::create(animation));
}

void FishNumLayer::buyImgCallback(tb::Node* sender) {
    tb::log("FishNumLayer>>>>>>>>>>>>>>>>>> click");
    auto* image = static_cast<tb::ImageView*>(sender);
    const int tag = image->getTag();
    if (tag == ELEPHANT_MARK) {
        AnimalDaxiang();
        return;
    }
    // Blocks taps while the bucket swells and the animals jump; a second tap would start another
    // scareOver chain on the same jumpNum. A wrong bucket changes no state, so the child can try
    // again.
    if (!canChoose) return;
    if (tag - FIRST_BUCKET != rightTong) {
        SoundManager::sharedSoundManager()->playEffectSound(WRONG_SOUND);
        return;
    }
    canChoose = false;
    jumpNum = 0;
    chosenTong = image;
    chosenTong->runAction(tb::Sequence::create({
        tb::ScaleTo::create(SWELL_SECONDS, SWELL_SCALE),
        tb::CallFunc::create([this] { scareOver(); }),
    }));
}

void FishNumLayer::scareOver() {
    // With three animals this method runs four times: three jumps, then this branch. Counting the
    // one-second swell, the next round starts about 5.5 s after the tap.
    if (jumpNum == fishNum) {
        JumpOver();
        return;
    }
    const int k = jumpNum + 1;
    if (countImg) {
        countImg->setVisible(true);
        countImg->setScale(1.0f);
        countImg->loadTexture(formatText(NUMBER_PICTURE, k));
        countImg->runAction(tb::ScaleTo::create(COUNT_SECONDS, COUNT_SCALE));
    }
    SoundManager::sharedSoundManager()->playEffectSound(formatText(NUMBER_SOUND, k).c_str());

    tb::Sprite* animal = fishes[jumpNum];
    const tb::Vec2 from = animal->getPosition();
    const tb::Vec2 to = worldAnchor(chosenTong);
    // The control points are absolute. From 200, 500 to 600, 100 they are 400, 650 and 600, 550,
    // so the animal rises first and then drops into the bucket from above.
    tb::BezierConfig path{.controlPoint1 = {from.x + (to.x - from.x) / 2, from.y + JUMP_RISE},
                          .controlPoint2 = {to.x, from.y + JUMP_DIP},
                          .endPosition = to};
    auto* jump = tb::Spawn::create({
        tb::BezierTo::create(JUMP_SECONDS, path),
        tb::ScaleTo::create(SHRINK_SECONDS, 0.0f),
        tb::RotateTo::create(JUMP_SECONDS, JUMP_ROTATION),
    });
    // Advanced before the action starts, because the callback at its end uses jumpNum to pick the
    // next animal or finish the round.
    jumpNum += 1;
    animal->runAction(tb::Sequence::create({jump, tb::CallFunc::create([this] { scareOver(); })}));
}

void FishNumLayer::AnimalDaxiang() {
    // A new spray replaces a running one, so two animations never set the frame in turn.
    daxiang->stopAllActions();
    daxiangCount += 1;
    if (daxiangCount % AD_EVERY == AD_AT) GameData::showAd(1);
    std::vector<std::string> frames = {ELEPHANT_FIRST_FRAME};
    // Poses 5 down to 1 follow the first frame, six frames of 0.6 s or 3.6 s in all, ending on the
    // frame the sprite was created with.
    for (int pose = ELEPHANT_POSES; pose >= 1; --pose)
        frames.push_back(formatText(ELEPHANT_FRAME, pose));
    daxiang->runAction(tb::Animate::create(tb::Animation::create(std::move(frames), DAXIANG_FRAME_SECONDS)));
    SoundManager::sharedSoundManager()->playEffectSound(SPRAY_SOUND);
}

void FishNumLayer::buyBtnCallback(tb::Node* sender) {
    tb::log("FishNumLayer.buyBtnCallback>>>>>>>>>>>>>>>>>> click");
    // The music button is handled first; of the remaining buttons only the home tag has an effect.
    if (music.tapped(sender)) return;
    if (sender->getTag() == BTN_HOME) goHome();
}

// Shared by the home button and the back key. It does not look at canChoose, so the game can be
// left in the middle of a jump.
void FishNumLayer::goHome() {
    GameData::showAd(1);
    GameData::showAd(1002);
    SceneSwitch::backToMenu();
}

namespace {

// The counter is static and outlives the layer, so it needs this registered reset; a new layer
// does not clear it.
const LibraryReset resetFish(LibraryResetStage::Values, "FishNumLayer",
                             [] { FishNumLayer::resetDaxiangCount(); });

} // namespace
