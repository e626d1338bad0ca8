/*
 * Replaces the running scene with a page turn, and reaches the menu through a stored factory that
 * must be registered before the first way home.
 */
#include "screen/SceneSwitch.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "state/GameData.h"
#include "state/LibraryResets.h"

namespace SceneSwitch {

namespace {
MenuFactory& menuFactory() {
    // Made on first use, so a caller during static initialisation finds it constructed.
    static MenuFactory factory;
    return factory;
}
} // namespace

void registerMenuFactory(MenuFactory factory) {
    menuFactory() = std::move(factory);
}

void forward(tb::Scene* scene) {
    tb::Director::instance().replaceSceneWithPageTurn(scene, PAGE_TURN_SECONDS, false);
}

void backward(tb::Scene* scene) {
    tb::Director::instance().replaceSceneWithPageTurn(scene, PAGE_TURN_SECONDS, true);
}

void backToMenu() {
    // Calling an empty std::function would throw, so the current scene simply stays.
    if (!menuFactory()) {
        tb::log("SceneSwitch: no main menu registered");
        return;
    }
    backward(menuFactory()());
}

void leaveGameForMenu() {
    GameData::showAd(1);
    backToMenu();
}

void addBackKeyHandler(tb::Node* node, std::function<void()> handler) {
    auto* listener = tb::KeyListener::create();
    // The listener owns the handler, so whatever it captures must live as long as the listener.
    listener->onKeyReleased = [handler = std::move(handler)](int keyCode, tb::Node*) {
        if (keyCode == tb::KeyCode::BACK) handler();
    };
    tb::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

} // namespace SceneSwitch

namespace {

// Runs in the last stage, after the scenes are gone.
const LibraryReset resetSceneSwitch(LibraryResetStage::Values, "SceneSwitch",
                                    [] { SceneSwitch::registerMenuFactory({}); });

} // namespace
