#pragma once
// What the app, the asset generator, the tests and the autoplay need to know of one game, stated once
// in the game's folder (games/<name>/<Name>Game.h). The menu's table of descriptors (app/GameTable.h)
// lists them in the menu's order.
#include "screen/ScreenContract.h"

#include <cstdint>

namespace tb {
class Scene;
}

struct GameDescriptor {
    // As the menu's pictures ("menu/game_<name>.png"), the autoplay, tests and failure messages name it.
    const char* name;
    int menuTag; // its button in the menu layout, a child of the menu's panel
    struct Button {
        const char* word; // under the picture
        uint32_t color;   // of the button, 0xRRGGBB
    } button;
    tb::Scene* (*makeScene)();
    ScreenContract (*contract)(); // every layout and asset path the game names
    struct Autoplay {
        const char* mark;                // a picture path prefix that only this game's screen shows
        double limitSeconds;             // a visit not finished by then is a failure
        const char* popupMark = nullptr; // the game's popup over its screen, if it has one
    } autoplay;
};
