/*
 * Two players that each work through a short plan, one move per call. The menu player spends the
 * wishes of its visit one at a time and then taps the game's button for as long as it is asked.
 * The lobby player counts its calls: the first three look around, the later ones try to close the
 * page.
 */
#include "desktop/autoplay/MenuPlayer.h"

namespace {
constexpr const char* MUSIC = "comm/music";
constexpr const char* PRIVACY = "gmore/pr";
constexpr const char* AGREEMENT = "gmore/agent";
constexpr const char* MORE_APPS = "gmore/dt/";
constexpr const char* LOBBY_CLOSE = "gmore/dt/button3";
// The tab of the page not shown: its picture ends in 1.
constexpr const char* LOBBY_OTHER_TABS[] = {"gmore/dt/button1_1", "gmore/dt/button2_1"};
} // namespace

Move MenuPlayer::next(const ScreenView& view, PlayContext&) {
    if (!looked_) {
        looked_ = true;
        return Move::wait(20);
    }
    // The wish is cleared before the picture is looked up, so a button that is not drawn is
    // skipped and cannot hold up the start of the game.
    auto tapOnce = [&](bool& want, const char* picture) -> const Picture* {
        if (!want) return nullptr;
        want = false;
        return view.first(picture);
    };
    if (const Picture* p = tapOnce(visit_.music, MUSIC)) {
        toggledMusic_ = true;
        return Move::tap(p->centre).then(20);
    }
    if (const Picture* p = tapOnce(visit_.privacy, PRIVACY)) return Move::tap(p->centre).then(20);
    if (const Picture* p = tapOnce(visit_.agreement, AGREEMENT)) return Move::tap(p->centre).then(20);
    if (const Picture* p = tapOnce(visit_.lobby, MORE_APPS)) return Move::tap(p->centre).then(20);
    const Picture* game = view.first(visit_.game);
    if (!game) return Move::wait(10);
    return Move::tap(game->centre).then(10);
}

Move LobbyPlayer::next(const ScreenView& view, PlayContext& play) {
    ++step_;
    if (step_ == 1) return Move::wait(play.between(20, 60)); // the icons load
    if (step_ == 2 && play.chance(0.6)) {
        for (const char* tab : LOBBY_OTHER_TABS) {
            if (const Picture* p = view.first(tab)) return Move::tap(p->centre).then(30);
        }
    }
    // Reached at step 2 when no tab was tapped, and at step 3. With a tab on show, step 2 taps an
    // icon in 0.4 * 0.5 = 20% of cases.
    if (step_ <= 3 && tapIcons_ && play.chance(0.5)) {
        std::vector<const Picture*> icons;
        for (const Picture& p : view.pictures()) {
            if (p.kind == "DtModel") icons.push_back(&p);
        }
        if (!icons.empty()) return Move::tap(icons[play.pick(icons.size())]->centre).then(30);
    }
    if (step_ <= 3) return Move::wait(10);
    const Picture* close = view.first(LOBBY_CLOSE);
    if (!close || play.chance(0.4)) return Move::back().then(20);
    return Move::tap(close->centre).then(20);
}
