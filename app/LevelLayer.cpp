/*
 * Builds the main menu and routes its taps. init loads the layout, places the game buttons, starts
 * the pulse and adds the two corner buttons; they all share one click handler, which tells them
 * apart by tag: the games table first, then the music toggle, then exit. The pulse keeps itself
 * going, as each button's sequence ends by calling BlinkBtn for the next, with blinkIndex holding
 * whose turn it is.
 */
#include "app/LevelLayer.h"

#include "app/GameTable.h"
#include "app/MenuLayout.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "lobby/UIDtBtn.h"
#include "lobby/UIPrivcy.h"
#include "screen/CornerButtons.h"
#include "screen/SceneSwitch.h"
#include "screen/ScreenFactory.h"
#include "screen/ScreenLayout.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

#include <cstdlib>

namespace {

constexpr const char* SCREEN = "LevelLayer";
constexpr float PULSE_HALF_SECONDS = 0.5f;
using MenuLayout::PULSE_SCALE;
using MenuLayout::REST_SCALE;

} // namespace

tb::Scene* LevelLayer::createScene(int level) {
    tb::Scene* scene = ScreenFactory::createScene<LevelLayer>(level);
    UIDtBtn::PopDating(scene);
    UIPrivcy::PopPriv(scene, 0);
    return scene;
}

LevelLayer* LevelLayer::create(int level) {
    return ScreenFactory::create<LevelLayer>(level);
}

bool LevelLayer::init(int) {
    // The seed is whole seconds, so two menus made within the same second start the same random
    // sequence.
    srand48(long(tb::Clock::instance().nowSeconds()));
    SoundManager::sharedSoundManager()->stopAllEffectSound();
    SceneSwitch::addBackKeyHandler(this, [this] { GameData::sharedGameData()->ExitGame(); });

    tb::Size visibleSize = tb::Director::instance().getVisibleSize();
    if (auto* root = loadScreenLayout(this, MenuLayout::LAYOUT_FILE, SCREEN)) {
        auto* panel = layoutWidget<tb::ImageView>(root, MenuLayout::PANEL, SCREEN);
        blinkIndex = 0;
        // Filled with nulls first, so a button the layout lacks keeps its slot and index i still
        // matches the games table.
        gameBtns.assign(GAME_COUNT, nullptr);
        for (int i = 0; panel && i < GAME_COUNT; ++i) {
            auto* button = layoutWidget<tb::Button>(panel, GAMES[i]->menuTag, SCREEN);
            gameBtns[i] = button;
            if (!button) continue;
            onClick(button, clickMethod(this, &LevelLayer::BtnClickCallBack));
            // The last argument grows with the index: 50 for the first button, 130 for the fifth.
            tb::Vec2 p = GameData::get4sPoint(button->getPosition(), visibleSize, 20 * i + 50);
            button->setScale(REST_SCALE);
            // The layout already allows for this: the first button should end at y 300, so it is
            // stored at 380, while the fourth is stored at its final 130.
            if (MenuLayout::lowered(i)) p.y -= MenuLayout::LOWERED;
            button->setPosition(p);
        }
        BlinkBtn();
    }
    // This assigns the music member, so it has to run before ShowBtnMusic.
    addCornerButtons();
    ShowBtnMusic();
    return true;
}

void LevelLayer::addCornerButtons() {
    auto& director = tb::Director::instance();
    tb::Size visibleSize = director.getVisibleSize();
    tb::Vec2 origin = director.getVisibleOrigin();
    auto click = clickMethod(this, &LevelLayer::BtnClickCallBack);

    auto* exitButton = CornerButtons::add(this, MenuLayout::EXIT_NORMAL, MenuLayout::EXIT_PRESSED,
                                          MenuLayout::BTN_EXIT, click);
    tb::Size exitSize = exitButton->getContentSize();
    exitButton->setPosition(origin.x + exitSize.width / 2, origin.y + exitSize.height / 2);
    exitButton->setScale(0.7f);

    MusicStyle style{.onPicture = MenuLayout::MUSIC_ON,
                     .offPicture = MenuLayout::MUSIC_OFF,
                     .music = MenuLayout::MUSIC_FILE};
    auto* musicButton = CornerButtons::add(this, style.onPicture, "", MenuLayout::BTN_MUSIC, click);
    tb::Size musicSize = musicButton->getContentSize();
    musicButton->setPosition(origin.x + visibleSize.width - musicSize.width / 2, visibleSize.height - 60);
    music = MusicButton(musicButton, style);
}

void LevelLayer::BlinkBtn() {
    if (gameBtns.empty()) return;
    tb::Button* button = gameBtns[blinkIndex];
    // Moved on before the pulse starts, so the callback at its end finds the next button; with
    // five buttons, 4 wraps to 0.
    blinkIndex = (blinkIndex + 1) % int(gameBtns.size());
    if (!button) return;
    // Four steps of half a second make two pulses, so a button holds the turn for 2 seconds and
    // five buttons take 10.
    button->runAction(tb::Sequence::create({
        tb::ScaleTo::create(PULSE_HALF_SECONDS, PULSE_SCALE),
        tb::ScaleTo::create(PULSE_HALF_SECONDS, REST_SCALE),
        tb::ScaleTo::create(PULSE_HALF_SECONDS, PULSE_SCALE),
        tb::ScaleTo::create(PULSE_HALF_SECONDS, REST_SCALE),
        tb::CallFunc::create([this] { BlinkBtn(); }),
    }));
}

void LevelLayer::BtnClickCallBack(tb::Node* sender) {
    tb::log("LevelLayer>>>>>>>>>>>>>>>>>> click");
    const int tag = sender->getTag();
    if (const GameDescriptor* game = findGame(tag)) {
        SceneSwitch::forward(game->makeScene());
        return;
    }
    // A true result means the music button took the tap, so the switch below is left with the exit
    // button.
    if (music.tapped(sender)) return;
    switch (tag) {
    case MenuLayout::BTN_EXIT:
        GameData::sharedGameData()->ExitGame();
        break;
    default:
        break;
    }
}

void LevelLayer::ShowBtnMusic() {
    music.show();
}
