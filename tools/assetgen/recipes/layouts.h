#pragma once
// The layout documents, one function each.
#include "Registry.h"

namespace assetgen::layouts {

inline constexpr const char* kFont = "fonts/FZHuPo-M04S.fnt";

Bytes mainMenu();        // ettambre_sy.json
Bytes challenge();       // zbt_tiaozhan.json
Bytes challengeResult(); // zbt_jiangli.json
Bytes lobby(int page);   // gmore/dt1.json (page 0), gmore/dt2.json (page 1)
Bytes memory();          // ui_game_memo.json
Bytes drag();            // ui_game.json
Bytes fish();            // ui_fish.json

} // namespace assetgen::layouts
