/*
 * Runs a drag-and-drop puzzle on one set of sprites that is refilled for each picture. initUI
 * measures the tray and makes the sprites once, then loadGame lays out the current picture and
 * gives its pieces touch listeners. A touch makes a tray piece `dragged`; letting go either glides
 * it onto its outline, after which moveOver counts it, or sends it back to its slot. The last
 * arrival leads to completePicture, and the next button to loadGame again.
 */
#include "games/jigsaw/GamePintu.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "games/jigsaw/PictureSprite.h"
#include "screen/CornerButtons.h"
#include "screen/FormatText.h"
#include "screen/GameRandom.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/StarBurst.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

#include <algorithm>
#include <string>

namespace {

using namespace JigsawLayout;

constexpr float BOARD_SCALE = 1.5f;
// Outlines take 1 to 6 and pieces 10, 12 up to 20, so a piece passes over every outline; the
// finished picture covers both.
constexpr int OUTLINE_Z = 1, PIECE_Z = 10, WHOLE_Z = 200, BURST_Z = 110, SNOW_Z = 999;
constexpr uint8_t DRAGGED_OPACITY = 180;
constexpr float TRAY_MARGIN = 80; // a piece in the tray is at most the tray's width less this
constexpr float WOBBLE_SECONDS = 0.9f, WOBBLE_DEGREES = 20;
constexpr float GLIDE_SECONDS = 0.8f, FLY_BACK_SECONDS = 0.9f, ENTER_SECONDS = 0.2f;

// printf of a picture pattern with the picture and piece numbers.
std::string picturePath(const char* pattern, int n, int k = 0) {
    return formatText(pattern, n, k);
}

// 20 degrees one way, 40 the other and back, for ever.
tb::Action* wobble() {
    // The turns add up to zero, so the 2.7 s cycle does not drift when repeated. Stopping it
    // midway leaves the node tilted, which is why onTouchBegan resets the rotation.
    return tb::RepeatForever::create(tb::Sequence::create({
        tb::RotateBy::create(WOBBLE_SECONDS, WOBBLE_DEGREES),
        tb::RotateBy::create(WOBBLE_SECONDS, -2 * WOBBLE_DEGREES),
        tb::RotateBy::create(WOBBLE_SECONDS, WOBBLE_DEGREES),
    }));
}

} // namespace

tb::Scene* GamePintu::scene() {
    return ScreenFactory::scene<GamePintu>([](GamePintu& layer) {
        layer.pictureGroup = 0;
        layer.pictureIndex = PICTURE_GROUP[0].first - 1;
    });
}

GamePintu::GamePintu() = default;
GamePintu::~GamePintu() = default;

void GamePintu::initUI() {
    SceneSwitch::addBackKeyHandler(this, [this] { BackClicked(); });
    auto& director = tb::Director::instance();
    const tb::Size visible = director.getVisibleSize();
    const tb::Vec2 origin = director.getVisibleOrigin();
    const float w = visible.width, h = visible.height;

    if (auto* background = tb::Sprite::create(BACKGROUND)) {
        background->setPosition(w / 2 + origin.x, h / 2 + origin.y);
        addChild(background, 0);
    }
    // In a visible area of 960 x 640 without an origin offset, slots are 128 high with centres at
    // y 64, 192 and so on up to 576, and the tray column is at x 768.
    slotHeight = int(h / 5);
    trayColumnX = int(w - w / 5);
    for (int s = 0; s < SLOT_COUNT; ++s) {
        slotY[s] = int((s + 0.5) * double(h) / 5 + origin.y);
        slotFree[s] = true;
    }
    if (auto* tray = tb::Sprite::create(TRAY)) {
        tray->setPosition(trayColumnX + origin.x, h / 2 + origin.y);
        trayWidth = int(tray->getContentSize().width);
        addChild(tray, 0);
    }
    addButtons();

    for (int i = 0; i < MAX_PIECES; ++i) {
        outlines[i] = PictureSprite::create();
        outlines[i]->setVisible(false);
        addChild(outlines[i], OUTLINE_Z + i);
        dragPieces[i] = PictureSprite::create();
        dragPieces[i]->setVisible(false);
        addChild(dragPieces[i], PIECE_Z + 2 * i);
    }
    wholePicture = PictureSprite::create();
    wholePicture->setVisible(false);
    addChild(wholePicture, WHOLE_Z);
    // Comes last because laying out needs the slot height, tray width, sprites and next button set
    // above.
    loadGame();
}

void GamePintu::addButtons() {
    auto& director = tb::Director::instance();
    const tb::Size visible = director.getVisibleSize();
    const tb::Vec2 origin = director.getVisibleOrigin();
    auto click = clickMethod(this, &GamePintu::NextLevel);

    btnNext = CornerButtons::add(this, NEXT_NORMAL, NEXT_PRESSED, BTN_NEXT, click);
    btnNext->setPosition(trayColumnX + origin.x, visible.height / 2 + origin.y);
    btnNext->runAction(wobble());

    MusicStyle style{
        .onPicture = MUSIC_ON, .music = MUSIC_FILE, .flushBeforeToggle = false, .stopWhenShownOff = true};
    auto* musicButton = CornerButtons::add(this, style.onPicture, "", BTN_MUSIC, click);
    musicButton->setPosition(visible.width - CornerButtons::HOME_INSET,
                             visible.height - CornerButtons::HOME_INSET);
    music = MusicButton(musicButton, style);
    music.show();

    CornerButtons::addHome(this, BTN_HOME, click);
}

void GamePintu::loadGame() {
    GameData::showAd(1001);
    btnNext->setVisible(false);
    dragged = nullptr;
    piecesArrived = 0;
    auto& events = tb::Director::instance().getEventDispatcher();
    for (int i = 0; i < MAX_PIECES; ++i) {
        dragPieces[i]->setVisible(false);
        outlines[i]->setVisible(false);
        events.removeEventListenersForNode(dragPieces[i]); // those of the previous picture
    }
    auto* listener = tb::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tb::Touch* t, tb::Node* target) { return onTouchBegan(t, target); };
    listener->onTouchMoved = [this](tb::Touch* t, tb::Node* target) { onTouchMoved(t, target); };
    listener->onTouchEnded = [this](tb::Touch* t, tb::Node* target) { onTouchEnded(t, target); };
    // A touch taken away (another scene, a lost window) drops the piece as if off its outline.
    listener->onTouchCancelled = [this](tb::Touch*, tb::Node*) {
        if (!dragged) return;
        dragged->setOpacity(255);
        cancelAnimal();
    };

    const int count = PIECE_COUNT[pictureIndex];
    for (int i = 0; i < count; ++i) {
        layOutPiece(i);
        // One listener per piece, all with the same callbacks; the target argument tells them
        // which piece was touched.
        events.addEventListenerWithSceneGraphPriority(i == 0 ? listener : listener->clone(), dragPieces[i]);
        startRotate(i);
    }

    const int n = pictureIndex + 1;
    wholePicture->setVisible(false);
    wholePicture->setScale(BOARD_SCALE);
    wholePicture->initWithFile(picturePath(WHOLE_PICTURE, n));
    // Needs the loop above to have run: the finished picture hangs by its top-left corner from
    // that of the first outline.
    wholePicture->setPosition(outlines[0]->getPosition());
    wholePicture->setAnchorPoint({0, 1});
}

void GamePintu::layOutPiece(int i) {
    const int n = pictureIndex + 1;
    PictureSprite* piece = dragPieces[i];
    PictureSprite* outline = outlines[i];
    piece->initWithFile(picturePath(PIECE_PICTURE, n, i + 1));
    outline->initWithFile(picturePath(OUTLINE_PICTURE, n, i + 1));
    piece->pieceIndex = i;
    piece->setVisible(true);
    outline->setVisible(true);

    // Five slots hold pieces 0 to 4; a sixth starts flat and hidden. Its state is written out
    // because the reused sprite may still be PLACED from the picture before.
    if (i < SLOT_COUNT) {
        putInSlot(piece, i);
    } else {
        piece->setScale(0);
        piece->setVisible(false);
        piece->pieceState = PictureSprite::WAITING;
    }

    boardScale = BOARD_SCALE;
    outline->setScale(boardScale);
    const PieceEntry& entry = PIECE_LAYOUT[pictureIndex][i];
    Corner reference;
    // References point to outlines already placed, so pieces must be laid out in ascending order.
    // In picture 1 outline 0 sits at x 90 * 1.5 = 135, and entry 1 {59, 60, 0, 1} starts from that
    // x: 135 + 88.5 = 223.5, at 90 below the top.
    if (entry.ref > 0) {
        tb::Vec2 p = outlines[entry.ref - 1]->getPosition();
        reference = {p.x, p.y};
    }
    const float top = tb::Director::instance().getVisibleSize().height;
    const Corner corner = outlineCorner(entry, reference, top, boardScale);
    outline->setAnchorPoint({0, 1});
    outline->setPosition(corner.x, corner.y);
    piece->setAnchorPoint({0.5f, 0.5f});

    // The piece fits a slot's height and the tray's width less the margin; a piece without a picture
    // has no size to fit and stays flat.
    const tb::Size size = piece->getContentSize();
    piece->trayScale = 0;
    if (size.width > 0 && size.height > 0) {
        // With slots 128 high and a tray 240 wide, a 200 x 100 piece would fit by height at 1.28
        // but by width only at 160 / 200 = 0.8, so it gets 0.8.
        piece->trayScale = slotHeight / size.height;
        const float widthFit = (trayWidth - TRAY_MARGIN) / size.width;
        if (piece->trayScale > widthFit) piece->trayScale = widthFit;
    }
    if (piece->pieceState == PictureSprite::IN_TRAY) piece->setScale(piece->trayScale);
}

// The piece remembers its slot and place: okAnimal uses the first to free the slot, cancelAnimal
// the second to fly back.
void GamePintu::putInSlot(PictureSprite* piece, int s) {
    piece->setPosition(trayColumnX, slotY[s]);
    piece->trayX = trayColumnX;
    piece->trayY = slotY[s];
    slotFree[s] = false;
    piece->traySlot = s;
    piece->pieceState = PictureSprite::IN_TRAY;
}

void GamePintu::startRotate(int i) {
    dragPieces[i]->runAction(wobble());
}

// Runs before a newly caught piece is dimmed, so no other tray piece stays dimmed beside it.
void GamePintu::resetSprite() {
    for (PictureSprite* piece : dragPieces) {
        if (piece->pieceState == PictureSprite::IN_TRAY) piece->setOpacity(255);
    }
}

bool GamePintu::onTouchBegan(tb::Touch* touch, tb::Node* target) {
    auto* piece = static_cast<PictureSprite*>(target);
    if (!piece->coversWorldPoint(touch->getLocation())) return false;
    const tb::Vec2 inside = piece->convertToNodeSpace(touch->getLocation());
    tb::log("sprite began... x = %f, y = %f", inside.x, inside.y);
    if (piece->pieceState == PictureSprite::IN_TRAY) {
        resetSprite();
        piece->setOpacity(DRAGGED_OPACITY);
        dragged = piece;
        // Ends the wobble, and also a flight back to the tray, which would otherwise pull the
        // piece away from the finger.
        piece->stopAllActions();
        piece->setRotation(0);
    }
    return true; // waiting and placed pieces take the touch without reacting
}

void GamePintu::onTouchMoved(tb::Touch* touch, tb::Node*) {
    if (!dragged) return;
    // Board size comes with the first movement, not with the touch. The centre anchor puts the
    // middle of the piece under the finger, in layer coordinates because the layer is its parent.
    dragged->setScale(boardScale);
    dragged->setPosition(convertToNodeSpace(touch->getLocation()));
}

// okAnimal and cancelAnimal both need `dragged` set and clear it themselves, so a release ends in
// just one of them.
void GamePintu::onTouchEnded(tb::Touch* touch, tb::Node*) {
    if (!dragged) return;
    dragged->setOpacity(255);
    PictureSprite* target = outlines[dragged->pieceIndex];
    // Only the finger counts, over the outline's rectangle; where the piece itself lies does not.
    if (!target->coversWorldPoint(touch->getLocation())) {
        cancelAnimal();
        return;
    }
    okParticle(convertToNodeSpace(touch->getLocation()));
    okAnimal(target);
    SoundManager::sharedSoundManager()->playEffectSound(RIGHT_SOUND);
}

void GamePintu::okParticle(tb::Vec2 point) {
    StarBurst::add(this, STAR_BURST, point, BURST_Z);
}

void GamePintu::okAnimal(PictureSprite* outline) {
    const tb::Size size = outline->getContentSize();
    // The outline's position is its top-left corner while the piece moves by its centre, hence
    // half the scaled size right and down: corner (135, 500), size 100 x 80 and scale 1.5 give
    // (210, 440).
    const tb::Vec2 destination(outline->getPositionX() + size.width * boardScale / 2,
                               outline->getPositionY() - size.height * boardScale / 2);
    dragged->stopAllActions();
    // Set at the drop, not the landing, so a gliding piece cannot be picked up again. The slot is
    // free at once too, but is refilled only when moveOver runs.
    dragged->pieceState = PictureSprite::PLACED;
    slotFree[dragged->traySlot] = true;
    dragged->runAction(tb::Sequence::create({
        tb::MoveTo::create(GLIDE_SECONDS, destination),
        tb::CallFunc::create([this] { moveOver(); }),
    }));
    dragged = nullptr; // it keeps the board scale it got while dragged and so covers its outline
}

// Move and scale run together. The wobble is not restarted, so a piece that has been caught once
// lies still in the tray afterwards.
void GamePintu::cancelAnimal() {
    dragged->runAction(tb::Spawn::create({
        tb::MoveTo::create(FLY_BACK_SECONDS, {dragged->trayX, dragged->trayY}),
        tb::ScaleTo::create(FLY_BACK_SECONDS, dragged->trayScale),
    }));
    dragged = nullptr; // still in the tray: it can be caught again in flight
}

void GamePintu::moveOver() {
    // Complete once the last glide has ended: a state test alone would find the picture complete at
    // each of two arrivals when the last two pieces are dropped less than a glide apart.
    piecesArrived += 1;
    if (piecesArrived < PIECE_COUNT[pictureIndex]) {
        bringInWaitingPiece();
        return;
    }
    completePicture();
}

void GamePintu::bringInWaitingPiece() {
    const int count = PIECE_COUNT[pictureIndex];
    // The search stops at the picture's own count: sprites past it start out as WAITING too, and
    // would otherwise be brought in without belonging to the picture.
    auto waiting = std::find_if(dragPieces.begin(), dragPieces.begin() + count,
                                [](PictureSprite* p) { return p->pieceState == PictureSprite::WAITING; });
    auto slot = std::find(slotFree.begin(), slotFree.end(), true);
    if (waiting == dragPieces.begin() + count || slot == slotFree.end()) return;
    PictureSprite* piece = *waiting;
    putInSlot(piece, int(slot - slotFree.begin()));
    piece->setVisible(true);
    piece->runAction(tb::ScaleTo::create(ENTER_SECONDS, piece->trayScale));
}

void GamePintu::completePicture() {
    const int count = PIECE_COUNT[pictureIndex];
    for (int i = 0; i < count; ++i) {
        outlines[i]->setVisible(false);
        dragPieces[i]->setVisible(false);
    }
    wholePicture->setVisible(true);

    GameData* data = GameData::sharedGameData();
    // A stored 28 becomes 29, and 29 stays 29.
    data->setCurrround(std::min(data->getCurrround() + 1, MAX_ROUND));
    data->Doflush();

    letItSnow();
    const std::string applause = formatText(APPLAUSE, GameRandom::draw(APPLAUSE_COUNT) + 1);
    SoundManager::sharedSoundManager()->playEffectSound(applause.c_str());
    btnNext->setVisible(true);
}

void GamePintu::letItSnow() {
    auto* snow = tb::ParticleSystem::createSnow();
    snow->setTextureFile(SNOWFLAKE);
    snow->setAutoRemoveOnFinish(true);
    snow->setLife(3);
    snow->setLifeVar(1);
    snow->setGravity({0, -10});
    snow->setSpeed(130);
    snow->setSpeedVar(30);
    tb::Color4F start = snow->getStartColor();
    start.r = start.g = start.b = 0.9f;
    snow->setStartColor(start);
    tb::Color4F startVar = snow->getStartColorVar();
    startVar.b = 0.1f;
    snow->setStartColorVar(startVar);
    // Must follow setLife: the total divided by the lifetime keeps the pool about full, for
    // example 300 / 3 = 100 flakes a second.
    snow->setEmissionRate(snow->getTotalParticles() / snow->getLife());
    snow->setDuration(5);
    snow->setPosition(snow->getPosition() - tb::Vec2(0, 40));
    addChild(snow, SNOW_Z);
}

void GamePintu::NextLevel(tb::Node* sender) {
    if (music.tapped(sender)) return;
    switch (sender->getTag()) {
    case BTN_NEXT: {
        const PictureRange& group = PICTURE_GROUP[pictureGroup];
        pictureIndex += 1;
        // The index counts from 0 while the group holds picture numbers from 1, last included.
        // After picture 10 the index goes from 9 to 10, which equals last, and wraps to 1 - 1 = 0.
        if (pictureIndex >= group.last) pictureIndex = group.first - 1;
        loadGame();
        break;
    }
    case BTN_HOME:
        BackClicked();
        break;
    default:
        break;
    }
}

// Shared by the home button and the back key.
void GamePintu::BackClicked() {
    SceneSwitch::leaveGameForMenu();
}
