/*
 * Swaps scenes with a page turn whose last argument is false going into a game and true going
 * back, and passes key releases to a handler bound to a node.
 */
#include "app/SceneSwitch.h"

#include "app/LevelLayer.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "state/GameData.h"

namespace SceneSwitch {

void forward(tb::Scene* scene) {
    tb::Director::instance().replaceSceneWithPageTurn(scene, PAGE_TURN_SECONDS, false);
}

void backward(tb::Scene* scene) {
    tb::Director::instance().replaceSceneWithPageTurn(scene, PAGE_TURN_SECONDS, true);
}

void leaveGameForMenu() {
    GameData::showAd(1);
    backward(LevelLayer::createScene(0));
}

void addKeyReleasedHandler(tb::Node* node, std::function<void(int keyCode)> handler) {
    // The listener is tied to the node; the lambda takes over the handler and drops the node
    // argument.
    auto* listener = tb::KeyListener::create();
    listener->onKeyReleased = [handler = std::move(handler)](int keyCode, tb::Node*) { handler(keyCode); };
    tb::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

} // namespace SceneSwitch
