#pragma once
// The buttons screens make in code: the game's home button at the top left, and plain corner buttons
// (music, exit) that the screen places itself. All take touches through the screen's click handler
// and sit above the layout at z-order 110.
#include "screen/Click.h"

namespace tb {
class Button;
class Node;
} // namespace tb

namespace CornerButtons {

inline constexpr int Z_ORDER = 110;
inline constexpr float HOME_INSET = 60; // from the left edge and from the top of the visible area
inline constexpr const char* HOME_NORMAL = "comm/menu_down1.kvrnt";
inline constexpr const char* HOME_PRESSED = "comm/menu_down2.kvrnt";

// A button with the pictures and tag, added to the layer at Z_ORDER; the caller positions it.
tb::Button* add(tb::Node* layer, const char* normal, const char* pressed, int tag,
                const ClickHandler& handler);
// The home button, flipped horizontally, 60 points from the left edge and below the top.
tb::Button* addHome(tb::Node* layer, int tag, const ClickHandler& handler);

} // namespace CornerButtons
