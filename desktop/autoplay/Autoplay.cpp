/*
 * Plays the games in a loop that reads the screen, picks a move and hands it to the driver,
 * counting frames as game time. A change of screen goes through enter, which opens and closes game
 * visits and chooses the player object that supplies the next moves. The players report finishes
 * and the reason they are stuck through the shared play context, from which leaveGame and
 * checkTime fill the tally. The tally in turn steers the choice of the next game and decides the
 * verdict and the summary at the end.
 */
#include "desktop/autoplay/Autoplay.h"

#include "app/GameTable.h"
#include "desktop/autoplay/ChallengePlayer.h"
#include "desktop/autoplay/FishPlayer.h"
#include "desktop/autoplay/MemoryPlayer.h"
#include "desktop/autoplay/MenuPlayer.h"
#include "desktop/autoplay/OutlinePlayer.h"
#include "desktop/autoplay/ScreenView.h"
#include "desktop/driver/Driver.h"
#include "engine/base/Trace.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A row's position in GAME_INFO is the game's index everywhere else: in game_, in tally_.games and
// in what nextGame returns. The name must also equal the one in the menu's game table, or
// gamesWithoutPlayer reports that game as missing.
struct GameInfo {
    const char* name;
    const char* menuPicture;
    Autoplay::Screen screen;
    double limitSeconds; // a visit that has not finished by then is a failure
};

// The challenge runs a countdown and 100 s of clock; the others finish a board well within two
// minutes, drifting cards included.
const GameInfo GAME_INFO[Autoplay::GAMES] = {
    {"challenge", "menu/game_challenge", Autoplay::Screen::Challenge, 140},
    {"memory", "menu/game_memory", Autoplay::Screen::Memory, 150},
    {"jigsaw", "menu/game_jigsaw", Autoplay::Screen::Jigsaw, 150},
    {"drag", "menu/game_drag", Autoplay::Screen::Drag, 150},
    {"fish", "menu/game_fish", Autoplay::Screen::Fish, 150},
};

// What each screen shows that no other does, the overlays first.
const std::pair<const char*, Autoplay::Screen> MARKS[] = {
    {"gmore/dt/bg", Autoplay::Screen::Lobby},        {"jm_tiaozhan/btn_replay", Autoplay::Screen::Result},
    {"jm_tiaozhan/bg", Autoplay::Screen::Challenge}, {"ui/polka", Autoplay::Screen::Jigsaw},
    {"res/images/puzzlebg", Autoplay::Screen::Drag}, {"images/puzzlebg", Autoplay::Screen::Memory},
    {"fish/beach_bg", Autoplay::Screen::Fish},       {"menu/game_", Autoplay::Screen::Menu},
};

// The result popup belongs to the challenge, which therefore has to stay in row 0. Screens that
// are no game (menu, lobby, None, Unknown) give -1.
int gameOf(Autoplay::Screen screen) {
    if (screen == Autoplay::Screen::Result) return 0;
    for (int g = 0; g < Autoplay::GAMES; ++g) {
        if (GAME_INFO[g].screen == screen) return g;
    }
    return -1;
}

// The default case indexes GAME_INFO without a check, so each screen for which gameOf gives -1
// needs its own case here.
const char* screenName(Autoplay::Screen screen) {
    switch (screen) {
    case Autoplay::Screen::Menu:
        return "menu";
    case Autoplay::Screen::Lobby:
        return "lobby";
    case Autoplay::Screen::Result:
        return "result";
    case Autoplay::Screen::Unknown:
    case Autoplay::Screen::None:
        return "unknown";
    default:
        return GAME_INFO[gameOf(screen)].name;
    }
}

std::unique_ptr<ScreenPlayer> playerFor(Autoplay::Screen screen) {
    switch (screen) {
    case Autoplay::Screen::Challenge:
        return std::make_unique<ChallengePlayer>();
    case Autoplay::Screen::Memory:
        return std::make_unique<MemoryPlayer>();
    case Autoplay::Screen::Jigsaw:
        return std::make_unique<JigsawPlayer>();
    case Autoplay::Screen::Drag:
        return std::make_unique<DragPlayer>();
    case Autoplay::Screen::Fish:
        return std::make_unique<FishPlayer>();
    default:
        return nullptr;
    }
}

} // namespace

// play_ reads the seed from options_, not from the parameter, which has been moved from by then.
// This relies on options_ being declared before play_ in the class.
Autoplay::Autoplay(Driver& driver, Options options)
    : driver_(driver), options_(std::move(options)), play_(options_.seed, options_.mistakePercent) {}

// Defined here because the header only forward-declares ScreenPlayer, and destroying player_ needs
// the complete type.
Autoplay::~Autoplay() = default;

// The first mark found wins, so an overlay is recognised even while the marks of the screen
// beneath it are still showing.
Autoplay::Screen Autoplay::recognise(const ScreenView& view) {
    for (const auto& [mark, screen] : MARKS) {
        if (view.shows(mark)) return screen;
    }
    return Screen::Unknown;
}

void Autoplay::run() {
    // Minutes times 60 seconds times 60 frames: 10 minutes are 36000 frames. The limit is checked
    // between moves, so the last move may run past it.
    const long end = std::lround(options_.minutes * 60 * 60);
    while (frame_ < end && !driver_.ended()) {
        ScreenView view = ScreenView::read();
        // During a page turn no screen is recognised and no player is asked; the loop looks again
        // after 6 frames, a tenth of a second.
        if (view.turning()) {
            perform(Move::wait(6));
            continue;
        }
        Screen screen = recognise(view);
        if (screen != screen_) enter(screen, view);
        play_.setNow(frame_);
        // The count is taken before the move so that a finish reported while choosing it shows as
        // a rise and gets its screenshot.
        int finishes = play_.finishes();
        perform(player_ ? player_->next(view, play_) : Move::wait(10));
        if (play_.finishes() > finishes) shot(std::string(screenName(screen_)) + "-finished");
        checkTime();
    }
    // The engine stopped before the game time was over. The last move other than a wait is named
    // because a quit by the autoplay itself also ends the game.
    if (driver_.ended() && frame_ < end) {
        tally_.failures.push_back("the game ended (scene: end) after " +
                                  tb::formatNumber(float(frame_) / 60) + " s on the " + screenName(screen_) +
                                  " screen, after " + lastMove_ +
                                  "; the game is at fault unless that move was a quit");
    }
    // Closes a visit still open when the time runs out, so that its finish and memory boards are
    // counted.
    leaveGame();
}

// Runs once per change of screen, not per turn of the loop. The order of the checks matters: the
// old player is questioned first, before any branch replaces it.
void Autoplay::enter(Screen screen, const ScreenView& view) {
    const Screen before = screen_;
    screen_ = screen;
    shot(screenName(screen));
    // player_ is still the menu's player here if the menu was just left. musicOff_ is the
    // autoplay's own record, flipped once for a visit that tapped the button.
    if (auto* menu = dynamic_cast<MenuPlayer*>(player_.get()); menu && menu->toggledMusic()) {
        ++tally_.musicToggles;
        musicOff_ = !musicOff_;
    }
    if (screen == Screen::Result) return; // the challenge's player goes on with the popup
    const bool replay = before == Screen::Result && screen == Screen::Challenge;
    // A visit opens when none is open, or when the challenge comes back from its result popup. In
    // the replay case leaveGame first books the round just played, so each replay counts as
    // another entry.
    if (gameOf(screen) >= 0 && (game_ < 0 || replay)) {
        leaveGame();
        game_ = gameOf(screen);
        ++tally_.games[game_].entered;
        visitStart_ = frame_;
        visitFailed_ = false;
        play_.clearVisit();
        // One visit in four aims at two finishes instead of one.
        play_.setVisitGoal(play_.chance(0.25) ? 2 : 1);
        player_ = playerFor(screen);
        return;
    }
    if (screen == Screen::Menu) {
        // Must come before nextGame, which reads the tallies that leaveGame updates.
        leaveGame();
        MenuPlayer::Visit visit;
        visit.game = GAME_INFO[nextGame()].menuPicture;
        // With the music off the button is tapped in half of the menu visits, with it on in a
        // tenth, so it does not stay off for long.
        visit.music = musicOff_ ? play_.chance(0.5) : play_.chance(0.1);
        visit.privacy = options_.hostDialogs && play_.chance(0.08);
        visit.agreement = options_.hostDialogs && play_.chance(0.08);
        visit.lobby = play_.chance(0.15);
        player_ = std::make_unique<MenuPlayer>(visit);
        return;
    }
    if (screen == Screen::Lobby) {
        ++tally_.lobbyVisits;
        player_ = std::make_unique<LobbyPlayer>(options_.hostDialogs);
        return;
    }
    if (gameOf(screen) < 0) player_.reset();
    (void)view;
}

// The number is used up even if the driver fails to write the picture; only written pictures enter
// the tally. The third one, on the menu, is "003-menu.png".
void Autoplay::shot(const std::string& label) {
    if (options_.shotsDir.empty()) return;
    char number[16];
    std::snprintf(number, sizeof number, "%03d", ++shotNumber_);
    if (driver_.shot(options_.shotsDir + "/" + number + "-" + label + ".png")) ++tally_.shots;
}

// Does nothing when no visit is open, so callers need not check. The finishes and the memory
// boards are read before clearVisit and the reset discard them. A visit adds at most one to
// finished, even if it reached its end twice.
void Autoplay::leaveGame() {
    if (game_ < 0) return;
    if (play_.finishes() > 0) ++tally_.games[game_].finished;
    if (auto* memory = dynamic_cast<MemoryPlayer*>(player_.get())) {
        for (const std::string& board : memory->boards())
            tally_.memoryBoards.push_back(board);
    }
    game_ = -1;
    play_.clearVisit();
    player_.reset();
}

void Autoplay::perform(const Move& move) {
    // Indexed by the value of Move::Kind, so the texts must keep the order of its enumerators.
    static const char* const KINDS[] = {"a wait", "a tap", "a drag", "the back key"};
    if (move.kind != Move::Kind::Wait) lastMove_ = KINDS[int(move.kind)];
    int frames = 0;
    switch (move.kind) {
    case Move::Kind::Wait:
        // A wait takes at least one frame; with none, frame_ would stand still and run could loop
        // forever.
        frames = std::max(1, move.frames);
        driver_.stepFrames(frames);
        break;
    case Move::Kind::Tap:
        driver_.tap(move.from);
        frames = 1;
        ++tally_.taps;
        break;
    case Move::Kind::Drag:
        frames = std::max(1, move.frames);
        driver_.drag(move.from, move.to, frames / 60.0);
        ++tally_.drags;
        break;
    case Move::Kind::Back:
        driver_.keyBack();
        ++tally_.backKeys;
        break;
    }
    if (move.wrong) ++tally_.wrongMoves;
    // The back key takes no frames of its own, so it gets at least one afterwards. A back key with
    // after 0 advances frame_ by 1, one with after 6 by 6.
    const int after = std::max(move.after, frames == 0 ? 1 : 0);
    if (after > 0) driver_.stepFrames(after);
    frame_ += frames + after;
    tally_.pictures = play_.pictures();
}

// Limits the time to a visit's first finish; after that it is no longer timed. For a limit of 150
// s the visit fails at 9000 frames.
void Autoplay::checkTime() {
    if (game_ < 0 || visitFailed_ || play_.finishes() > 0) return;
    const GameInfo& info = GAME_INFO[game_];
    if (frame_ - visitStart_ < std::lround(info.limitSeconds * 60)) return;
    // Set so that an overdue visit is reported once and not again on each later turn of the loop.
    visitFailed_ = true;
    // The last obstacle the player noted decides who is blamed. With none noted, the moves were
    // accepted but led nowhere, which counts against the game.
    const Stuck& stuck = play_.lastStuck();
    std::string why;
    switch (stuck.blame) {
    case Stuck::Blame::Game:
        why = "the game is at fault: " + stuck.reason;
        break;
    case Stuck::Blame::Autoplay:
        why = "the autoplay is at fault: " + stuck.reason;
        break;
    case Stuck::Blame::None:
        why = "the game is at fault: it took every move but did not reach its end";
        break;
    }
    tally_.failures.push_back(std::string(info.name) + " not finished within " +
                              std::to_string(int(info.limitSeconds)) + " s; " + why);
    perform(Move::back().then(6));
}

// Picks the game with the fewest finished visits, then the fewest entries, then the lowest index.
// With finished 1, 1, 0, 0, 1 and entered 1, 1, 2, 1, 1 it goes from 0 to 2 and then to 3, drag.
int Autoplay::nextGame() const {
    int best = 0;
    for (int g = 1; g < GAMES; ++g) {
        const GameTally& a = tally_.games[g];
        const GameTally& b = tally_.games[best];
        if (a.finished < b.finished || (a.finished == b.finished && a.entered < b.entered)) best = g;
    }
    return best;
}

void Autoplay::traceLine(const std::string& line) {
    if (line.starts_with("error:")) ++tally_.errorLines;
}

std::vector<std::string> Autoplay::gamesWithoutPlayer(std::span<const GameEntry> table) {
    std::vector<std::string> missing;
    for (const GameEntry& game : table) {
        // Compared as std::string so that the text is matched and not the pointer.
        const auto played = [&game](const GameInfo& info) { return std::string(info.name) == game.name; };
        if (std::none_of(std::begin(GAME_INFO), std::end(GAME_INFO), played)) missing.push_back(game.name);
    }
    return missing;
}

// Stricter than the failures list alone: a game that was never entered has no failure there but
// still fails the run, as does a single error line.
bool Autoplay::passed() const {
    if (!tally_.failures.empty() || tally_.errorLines > 0) return false;
    if (!gamesWithoutPlayer(gameTable()).empty()) return false;
    for (const GameTally& g : tally_.games) {
        if (g.finished == 0) return false;
    }
    return true;
}

std::vector<std::string> Autoplay::summary() const {
    std::vector<std::string> out;
    const RunOptions& o = driver_.options();
    out.push_back("autoplay: " + tb::formatNumber(float(options_.minutes)) + " min of game time at " +
                  std::to_string(o.width) + "x" + std::to_string(o.height) + ", seed " +
                  std::to_string(options_.seed) + ", wrong moves at " +
                  tb::formatNumber(float(options_.mistakePercent)) + "%");
    std::string unfinished;
    for (int g = 0; g < GAMES; ++g) {
        const GameTally& t = tally_.games[g];
        out.push_back("autoplay: " + std::string(GAME_INFO[g].name) + " entered " +
                      std::to_string(t.entered) + " finished " + std::to_string(t.finished));
        // Collected here but printed after the individual failures, so that the FAILED lines stay
        // together.
        if (t.finished == 0) unfinished += std::string(unfinished.empty() ? "" : ", ") + GAME_INFO[g].name;
    }
    std::string boards;
    for (const std::string& b : tally_.memoryBoards)
        boards += (boards.empty() ? "" : ", ") + b;
    out.push_back("autoplay: memory boards finished: " + (boards.empty() ? std::string("none") : boards));
    const Tally& t = tally_;
    out.push_back("autoplay: taps " + std::to_string(t.taps) + ", drags " + std::to_string(t.drags) +
                  ", back keys " + std::to_string(t.backKeys) + ", wrong moves " +
                  std::to_string(t.wrongMoves) + ", pictures completed (jigsaw and vehicles) " +
                  std::to_string(t.pictures) + ", lobby visits " + std::to_string(t.lobbyVisits) +
                  ", music toggles " + std::to_string(t.musicToggles) + ", screenshots " +
                  std::to_string(t.shots) + ", error lines " + std::to_string(t.errorLines));
    for (const std::string& f : t.failures)
        out.push_back("autoplay: FAILED: " + f);
    if (!unfinished.empty()) out.push_back("autoplay: FAILED: never finished: " + unfinished);
    std::string unplayed;
    for (const std::string& name : gamesWithoutPlayer(gameTable()))
        unplayed += (unplayed.empty() ? "" : ", ") + name;
    if (!unplayed.empty())
        out.push_back("autoplay: FAILED: the menu's games with no player, never entered: " + unplayed);
    if (t.errorLines > 0) out.push_back("autoplay: FAILED: error lines in the trace");
    // The last line, and present only when passed() holds.
    if (passed()) out.push_back("autoplay: ok: every game finished at least once");
    return out;
}
