/*
 * Runs the drag game from layout binding to the endless drive of the placed vehicles. initUI binds
 * the widgets once, and initLevel then resets them for each picture set. A touch picks a vehicle,
 * and its end leads to okAnimal or cancelAnimal. After the slide, moveOver checks for completion
 * and calls Fly, and FlyOver sends vehicles back to the right edge and calls Fly again. The
 * placed, arrived and flying flags carry each vehicle through these stages.
 */
#include "games/drag/GameTuoLayer.h"

#include "assets/DesignSize.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/drag/DragLayout.h"
#include "games/drag/DragVehicles.h"
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/GameRandom.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/ScreenLayout.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

#include <algorithm>
#include <string>

namespace {

using namespace DragLayout;
using DragVehicles::index_name;
using DragVehicles::VEHICLE_NAME;
using DragVehicles::VEHICLE_PATH;

constexpr const char* SCREEN = "GameTuoLayer";
constexpr float LOWERING = 40;     // the vehicles stand this much below their layout places
constexpr int NARROW_OFFSET = 120; // the column's shift to the left on narrow screens
constexpr float SLIDE_SECONDS = 0.8f, RETURN_SECONDS = 0.9f, LONGEST_DRIVE = 9999;
constexpr float MUSIC_Y = 150, MUSIC_SCALE = 0.9f;

// Sets are counted from 0 in code but from 1 in file names: set 3 and i 0 give
// "res/images/objects/4a.kvrnt".
std::string picture(const char* pattern, int set, int i) {
    return formatText(pattern, set + 1, index_name[i]);
}

// Compares in the node's own space with its content size, so no scale is worked in here; the edges
// count as inside.
bool inside(const tb::Node* node, tb::Vec2 world) {
    tb::Vec2 p = node->convertToNodeSpace(world);
    tb::Size size = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

} // namespace

tb::Scene* GameTuoLayer::scene(int set) {
    return ScreenFactory::scene<GameTuoLayer>([set](GameTuoLayer& layer) { layer.objectSet = set; });
}

GameTuoLayer::~GameTuoLayer() = default;

void GameTuoLayer::initUI() {
    tb::Size visible = tb::Director::instance().getVisibleSize();
    objectCount = 4;
    GameData::showAd(1001);
    SceneSwitch::addBackKeyHandler(this, [this] { goHome(); });

    auto* listener = tb::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tb::Touch* t, tb::Node* target) { return onTouchBegan(t, target); };
    listener->onTouchMoved = [this](tb::Touch* t, tb::Node*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](tb::Touch* t, tb::Node*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](tb::Touch*, tb::Node*) { onTouchCancelled(); };

    layoutRoot = loadScreenLayout(this, LAYOUT_FILE, SCREEN);
    bgImg = layoutWidget<tb::ImageView>(layoutRoot, BACKGROUND, SCREEN);
    if (bgImg) bgImg->setScale(visible.width / DesignSize::WIDTH * 1.4f);
    // initLevel uses the first four vehicles and outlines without null checks, so it may run only
    // when this succeeded. The buttons are bound either way, which keeps the way home open.
    playable = bindVehicles(listener);
    bindButtons();
    if (playable) initLevel();
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    if (btnMusic) {
        btnMusic->loadTextureNormal(MUSIC_PICTURE);
        btnMusic->setPositionY(MUSIC_Y);
        btnMusic->setVisible(false);
        btnMusic->setScale(MUSIC_SCALE);
    }
}

bool GameTuoLayer::bindVehicles(tb::TouchListener* listener) {
    bool complete = layoutRoot != nullptr;
    auto& dispatcher = tb::Director::instance().getEventDispatcher();
    for (int i = 0; i < SLOTS; ++i) {
        placed[i] = arrived[i] = flying[i] = 0;
        vehicles[i] = layoutWidget<tb::ImageView>(layoutRoot, FIRST_VEHICLE + i, SCREEN);
        vehicleOutlines[i] = layoutWidget<tb::ImageView>(layoutRoot, FIRST_OUTLINE + i, SCREEN);
        if (!vehicles[i] || !vehicleOutlines[i]) {
            // Only the first four slots are required: a missing vehicle 7 is passed over, a
            // missing vehicle 2 makes the game unplayable.
            complete = complete && i >= objectCount;
            continue;
        }
        vehicles[i]->setVisible(false);
        vehicleOutlines[i]->setVisible(false);
        vehicles[i]->setPositionY(vehicles[i]->getPositionY() - LOWERING);
        outlinePos[i] = vehicleOutlines[i]->getPosition();
        // homeY has just four entries, so the spare slots must not write to it. The value is taken
        // after the lowering, which makes it the resting height.
        if (i < objectCount) homeY[i] = vehicles[i]->getPositionY();
        // Each vehicle has a listener of its own, so the target passed to onTouchBegan tells which
        // one was touched.
        dispatcher.addEventListenerWithSceneGraphPriority(i == 0 ? listener : listener->clone(), vehicles[i]);
    }
    if (vehicles[0]) homeX = vehicles[0]->getPositionX();
    return complete;
}

void GameTuoLayer::bindButtons() {
    auto click = clickMethod(this, &GameTuoLayer::menuBackCallback);
    btnNext = layoutWidget<tb::Button>(layoutRoot, NEXT, SCREEN);
    if (btnNext) {
        onClick(btnNext, click);
        btnNext->setVisible(false);
        btnNext->loadTextureNormal(NEXT_PICTURE);
    }
    btnMusic = layoutWidget<tb::Button>(layoutRoot, MUSIC, SCREEN);
    if (btnMusic) onClick(btnMusic, click);
    btnHome = layoutWidget<tb::Button>(layoutRoot, HOME, SCREEN);
    if (btnHome) {
        onClick(btnHome, click);
        btnHome->loadTextureNormal(CornerButtons::HOME_NORMAL);
        btnHome->loadTexturePressed(CornerButtons::HOME_PRESSED);
        float height = tb::Director::instance().getVisibleSize().height;
        // The root's shift to the middle is undone, so the button keeps to the left edge.
        btnHome->setPosition(CornerButtons::HOME_INSET, height - CornerButtons::HOME_INSET);
        GameData::sharedGameData()->AddNodeX(btnHome, -0.5f);
    }
}

// All vehicles share the x of the first one and differ in y. Valid for i from 0 to 3 only, the
// size of homeY.
tb::Vec2 GameTuoLayer::startPlace(int i) const {
    return GameData::get4sPoint({homeX, homeY[i]}, tb::Director::instance().getVisibleSize(), NARROW_OFFSET);
}

void GameTuoLayer::initLevel() {
    if (btnNext) {
        btnNext->setVisible(false);
        btnNext->setTouchEnabled(false);
    }
    if (bgImg) {
        bgImg->loadTexture(formatText(BACKGROUND_PICTURE, GameRandom::draw(BACKGROUND_COUNT) + 1));
    }
    for (int i = 0; i < objectCount; ++i) {
        // Vehicles of the finished set are still driving; without this their old moves and FlyOver
        // callbacks would run on into the new set.
        vehicles[i]->stopAllActions();
        vehicleOutlines[i]->stopAllActions();
        vehicles[i]->setVisible(false);
        vehicleOutlines[i]->setVisible(false);
        placed[i] = arrived[i] = flying[i] = 0;
        vehicleOutlines[i]->setScale(OUTLINE_SCALE);
        vehicles[i]->setScale(REST_SCALE);
    }
    for (int i = 0; i < objectCount; ++i) {
        vehicles[i]->setPosition(startPlace(i));
        vehicles[i]->loadTexture(picture(VEHICLE_PICTURE, objectSet, i));
        vehicles[i]->setVisible(true);
        const DragVehicles::VehiclePath& path = VEHICLE_PATH[objectSet][i];
        outlinePos[i] = tb::Vec2(float(path.x), float(path.y));
        vehicleOutlines[i]->setPosition(outlinePos[i]);
        vehicleOutlines[i]->loadTexture(picture(OUTLINE_PICTURE, objectSet, i));
        vehicleOutlines[i]->setVisible(true);
    }
    // Must follow the loop above, which fills outlinePos with the set's places. An order of {2, 0,
    // 3, 1} then puts vehicle 0's outline at place 2, which is (250, 480) in set 3.
    shuffleOutlines();
    for (int i = 0; i < objectCount; ++i)
        vehicleOutlines[i]->setPosition(outlinePos[outlineOrder[i]]);
}

// Builds a random permutation of 0 to objectCount - 1 by drawing again while the number was used
// earlier. A free number is left at every step, as there are as many numbers as entries.
void GameTuoLayer::shuffleOutlines() {
    outlineOrder[0] = GameRandom::draw(objectCount);
    for (int k = 1; k < objectCount; ++k) {
        auto earlier = outlineOrder.begin() + k;
        do {
            outlineOrder[k] = GameRandom::draw(objectCount);
        } while (std::find(outlineOrder.begin(), earlier, outlineOrder[k]) != earlier);
    }
}

bool GameTuoLayer::onTouchBegan(tb::Touch* touch, tb::Node* target) {
    // The spare vehicles stay hidden where the used ones stand: they take no touch.
    if (!playable || !target->isVisible()) return false;
    tb::Vec2 location = touch->getLocation();
    tb::log("ccTouchesBegan");
    tb::log("ccTouchesBegan : x:%f,y:%f", location.x, location.y);
    // The layout numbers vehicles from 200, so the last digit is the index: 203 gives 3.
    int i = target->getTag() % 10;
    // A placed vehicle cannot be picked up again, neither while it slides nor while it drives.
    if (placed[i] == 1 || !inside(vehicles[i], location)) return false;
    draggedIndex = i;
    dragged = vehicles[i];
    // Caught on its way back, it goes on home under the still finger: its return is not stopped.
    dragged->setScale(OUTLINE_SCALE);
    return true;
}

void GameTuoLayer::onTouchMoved(tb::Touch* touch) {
    tb::log("ccTouchesMoved");
    if (!dragged) return;
    dragged->setScale(OUTLINE_SCALE);
    // Vehicle positions are in the layout root's space, so the finger's place is converted before
    // it is used.
    dragged->setPosition(layoutRoot->convertToNodeSpace(touch->getLocation()));
}

void GameTuoLayer::onTouchEnded(tb::Touch* touch) {
    tb::log("ccTouchesEND...");
    // Comes before the two resets, because okAnimal and cancelAnimal read dragged and
    // draggedIndex.
    checkCanMerge(touch);
    dragged = nullptr;
    draggedIndex = -1;
}

// The system took the finger away: the vehicle goes back to the column as after a wrong drop.
void GameTuoLayer::onTouchCancelled() {
    if (dragged) cancelAnimal();
    dragged = nullptr;
    draggedIndex = -1;
}

void GameTuoLayer::checkCanMerge(tb::Touch* touch) {
    if (!dragged) return;
    // Only the finger counts: over the vehicle's own outline it is placed, anywhere else it goes back.
    if (inside(vehicleOutlines[draggedIndex], touch->getLocation())) {
        SoundManager::sharedSoundManager()->playEffectSound(DROPPED_SOUND);
        okAnimal();
        return;
    }
    cancelAnimal();
}

void GameTuoLayer::okAnimal() {
    int i = draggedIndex;
    placed[i] = 1;
    // A return to the column may still be running and would pull against the slide.
    dragged->stopAllActions();
    dragged->setScale(OUTLINE_SCALE);
    // The callback captures i by value, since draggedIndex is back at -1 by the time the slide
    // ends.
    dragged->runAction(tb::Sequence::create({
        tb::MoveTo::create(SLIDE_SECONDS, vehicleOutlines[i]->getPosition()),
        tb::CallFunc::create([this, i] {
            arrived[i] = 1;
            moveOver();
        }),
    }));
}

// Moves home and shrinks to the resting scale side by side, both over 0.9 s.
void GameTuoLayer::cancelAnimal() {
    dragged->runAction(tb::Spawn::create({
        tb::MoveTo::create(RETURN_SECONDS, startPlace(draggedIndex)),
        tb::ScaleTo::create(RETURN_SECONDS, REST_SCALE),
    }));
}

// Runs once per arrival. The first three only start their own vehicle driving; the fourth also
// brings the applause and the next button.
void GameTuoLayer::moveOver() {
    bool complete = std::all_of(arrived.begin(), arrived.begin() + objectCount, [](int a) { return a == 1; });
    if (complete) {
        const std::string applause = formatText(APPLAUSE_SOUND, GameRandom::draw(APPLAUSE_COUNT) + 1);
        SoundManager::sharedSoundManager()->playEffectSound(applause.c_str());
        if (btnNext) {
            btnNext->setVisible(true);
            btnNext->setTouchEnabled(true);
        }
    }
    Fly();
}

// Every vehicle that has slid into its outline and stands still drives to the left edge. The rise of
// a record (the truck of set 14) leaves the drive as it is: that truck crosses like the others.
void GameTuoLayer::Fly() {
    for (int i = 0; i < objectCount; ++i) {
        if (placed[i] != 1 || arrived[i] != 1 || flying[i] == 1) continue;
        // Keeps a later Fly call, made when another vehicle arrives, from starting a second drive
        // on this one.
        flying[i] = 1;
        tb::ImageView* vehicle = vehicles[i];
        float speed = float(VEHICLE_PATH[objectSet][i].speed);
        float x = vehicle->getPositionX();
        // Distance over speed: at 90 points per second from x = 250 the drive takes (250 + 200) /
        // 90 = 5 s and ends at 250 - 90 * 5 = -200.
        float t = std::min((x - EXIT_X) / speed, LONGEST_DRIVE);
        PlayFlySounc(i);
        vehicle->runAction(tb::Sequence::create({
            tb::MoveTo::create(t, {x - speed * t, vehicle->getPositionY()}),
            tb::CallFunc::create([this] { FlyOver(); }),
        }));
        vehicleOutlines[i]->setVisible(false);
    }
}

// The callback does not say which vehicle finished, so all are checked by position. Those at the
// exit lose their flying flag and move to ENTRY_X, and the closing Fly starts them again; the
// others keep driving.
void GameTuoLayer::FlyOver() {
    for (int i = 0; i < objectCount; ++i) {
        tb::ImageView* vehicle = vehicles[i];
        // One point of tolerance, so a float result slightly right of -200 still counts as
        // arrived.
        if (vehicle->getPositionX() > EXIT_X + 1) continue;
        vehicle->stopAllActions();
        flying[i] = 0;
        tb::log("img_tu_%i:%f", i, vehicle->getPositionX());
        vehicle->setPositionX(ENTRY_X);
        tb::log("img_tuo%i:%f", i, vehicle->getPositionX());
    }
    Fly();
}

void GameTuoLayer::PlayFlySounc(int i) {
    std::string_view name = VEHICLE_NAME[objectSet][i];
    // The name is copied into a string because %s needs a terminated text, which a string_view
    // does not promise. "exca" picks from 24 sounds, "blimp" has just number 1.
    const std::string path = formatText(ENGINE_SOUND, std::string(name).c_str(),
                                        GameRandom::draw(DragVehicles::soundCount(name)) + 1);
    SoundManager::sharedSoundManager()->playEffectSound(path.c_str());
    tb::log("move sound :%s", path.c_str());
}

void GameTuoLayer::menuBackCallback(tb::Node* sender) {
    tb::log(" >>sGameTuoLayer::menuBackCallback ");
    switch (sender->getTag()) {
    case HOME:
        goHome();
        break;
    case NEXT:
        // Steps to the next set and wraps from 17 to 0. It has to change before initLevel, which
        // loads pictures and places by objectSet.
        objectSet = objectSet + 1 == DragVehicles::SET_COUNT ? 0 : objectSet + 1;
        initLevel();
        break;
    default:
        break;
    }
}

void GameTuoLayer::goHome() {
    SceneSwitch::leaveGameForMenu();
}
