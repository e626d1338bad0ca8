#pragma once
// How screens replace each other: a 0.8 s page turn, forwards into a game, backwards to the menu.
#include <functional>

namespace tb {
class Node;
class Scene;
} // namespace tb

namespace SceneSwitch {

inline constexpr float PAGE_TURN_SECONDS = 0.8f;

void forward(tb::Scene* scene);
void backward(tb::Scene* scene);
// Leaving a game: the host is asked for an interstitial (code 1), then a new main menu comes in.
void leaveGameForMenu();
// Registers the layer's key-released handler: active while the node is in the running scene.
void addKeyReleasedHandler(tb::Node* node, std::function<void(int keyCode)> handler);

} // namespace SceneSwitch
