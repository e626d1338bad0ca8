/*
 * Leaves by the home button in 60% of cases, else, or without one, by the back key.
 */
#include "desktop/autoplay/ScreenPlayer.h"

namespace {
constexpr const char* HOME_BUTTON = "comm/menu_down1";
}

Move ScreenPlayer::leave(const ScreenView& view, PlayContext& play) {
    const Picture* home = view.first(HOME_BUTTON);
    if (!home || play.chance(0.4)) return Move::back();
    return Move::tap(home->centre);
}
