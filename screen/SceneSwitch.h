#pragma once
// How screens replace each other: a 0.8 s page turn, forwards into a game, backwards to the menu.
// The main menu is reached through the factory the app registers at start, so screens below the app
// never name it.
#include <functional>

namespace tb {
class Node;
class Scene;
} // namespace tb

namespace SceneSwitch {

inline constexpr float PAGE_TURN_SECONDS = 0.8f;

using MenuFactory = std::function<tb::Scene*()>;

// Set once at start-up; an empty factory makes the way home a logged no-op.
void registerMenuFactory(MenuFactory factory);

void forward(tb::Scene* scene);
void backward(tb::Scene* scene);
// A new main menu, the page turning backwards.
void backToMenu();
// Leaving a game: the host is asked for an interstitial (code 1), then a new main menu comes in.
void leaveGameForMenu();
// Registers the layer's back-key handler, run when the back key is released (its presses and every
// other key do nothing): active while the node is in the running scene. The release goes on to the
// handlers below: a popup's handler and the screen's both run, the popup's first.
void addBackKeyHandler(tb::Node* node, std::function<void()> handler);

} // namespace SceneSwitch
