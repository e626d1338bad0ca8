#include "desktop/autoplay/Autoplay.h"

#include "app/GameTable.h"
#include "desktop/autoplay/MenuPlayer.h"
#include "desktop/autoplay/OutlinePlayer.h"
#include "desktop/autoplay/ScreenView.h"
#include "desktop/driver/Driver.h"
#include "engine/base/Trace.h"
#include "games/challenge/autoplay/ChallengePlayer.h"
#include "games/fish/autoplay/FishPlayer.h"
#include "games/memory/autoplay/MemoryPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using Screen = Autoplay::Screen;

template <class P> std::unique_ptr<ScreenPlayer> make() {
    return std::make_unique<P>();
}

// The player of each game of the menu's table, by the game's name.
const std::pair<const char*, std::unique_ptr<ScreenPlayer> (*)()> PLAYERS[] = {
    {"challenge", make<ChallengePlayer>}, {"memory", make<MemoryPlayer>}, {"jigsaw", make<JigsawPlayer>},
    {"drag", make<DragPlayer>},           {"fish", make<FishPlayer>},
};

std::unique_ptr<ScreenPlayer> playerFor(const GameDescriptor& game) {
    for (const auto& [name, player] : PLAYERS) {
        if (std::string_view(name) == game.name) return player();
    }
    return nullptr;
}

const GameDescriptor& gameAt(int game) {
    return *gameTable()[game];
}

} // namespace

Autoplay::Autoplay(Driver& driver, Options options)
    : driver_(driver), options_(std::move(options)), play_(options_.seed, options_.mistakePercent) {
    tally_.games.resize(gameTable().size());
}

Autoplay::~Autoplay() = default;

Autoplay::Screen Autoplay::recognise(const ScreenView& view) {
    // What each screen shows that no other does, the overlays first.
    if (view.shows("gmore/dt/bg")) return {Screen::Kind::Lobby};
    const std::span<const GameDescriptor* const> games = gameTable();
    for (int g = 0; g < int(games.size()); ++g) {
        const char* popup = games[g]->autoplay.popupMark;
        if (popup && view.shows(popup)) return {Screen::Kind::Popup, g};
    }
    for (int g = 0; g < int(games.size()); ++g) {
        if (view.shows(games[g]->autoplay.mark)) return {Screen::Kind::Game, g};
    }
    if (view.shows("menu/game_")) return {Screen::Kind::Menu};
    return {Screen::Kind::Unknown};
}

std::string Autoplay::screenName(Screen screen) {
    switch (screen.kind) {
    case Screen::Kind::Menu:
        return "menu";
    case Screen::Kind::Lobby:
        return "lobby";
    case Screen::Kind::Popup:
        return "result";
    case Screen::Kind::Game:
        return gameAt(screen.game).name;
    case Screen::Kind::None:
    case Screen::Kind::Unknown:
        break;
    }
    return "unknown";
}

void Autoplay::run() {
    const long end = std::lround(options_.minutes * 60 * 60);
    while (frame_ < end && !driver_.ended()) {
        ScreenView view = ScreenView::read();
        if (view.turning()) {
            perform(Move::wait(6));
            continue;
        }
        Screen screen = recognise(view);
        if (screen != screen_) enter(screen, view);
        play_.setNow(frame_);
        int finishes = play_.finishes();
        perform(player_ ? player_->next(view, play_) : Move::wait(10));
        if (play_.finishes() > finishes) shot(screenName(screen_) + "-finished");
        checkTime();
    }
    if (driver_.ended() && frame_ < end) {
        tally_.failures.push_back("the game ended (scene: end) after " +
                                  tb::formatNumber(float(frame_) / 60) + " s on the " + screenName(screen_) +
                                  " screen, after " + lastMove_ +
                                  "; the game is at fault unless that move was a quit");
    }
    leaveGame();
}

void Autoplay::enter(Screen screen, const ScreenView& view) {
    const Screen before = screen_;
    screen_ = screen;
    shot(screenName(screen));
    if (auto* menu = dynamic_cast<MenuPlayer*>(player_.get()); menu && menu->toggledMusic()) {
        ++tally_.musicToggles;
        musicOff_ = !musicOff_;
    }
    if (screen.kind == Screen::Kind::Popup) return; // the game's player goes on with its popup
    const bool replay = before.kind == Screen::Kind::Popup && before.game == screen.game;
    if (screen.kind == Screen::Kind::Game && (game_ < 0 || replay)) {
        leaveGame();
        game_ = screen.game;
        ++tally_.games[game_].entered;
        visitStart_ = frame_;
        visitFailed_ = false;
        play_.clearVisit();
        play_.setVisitGoal(play_.chance(0.25) ? 2 : 1);
        player_ = playerFor(gameAt(game_));
        return;
    }
    if (screen.kind == Screen::Kind::Menu) {
        leaveGame();
        MenuPlayer::Visit visit;
        visit.game = std::string("menu/game_") + gameAt(nextGame()).name;
        visit.music = musicOff_ ? play_.chance(0.5) : play_.chance(0.1);
        visit.privacy = options_.hostDialogs && play_.chance(0.08);
        visit.agreement = options_.hostDialogs && play_.chance(0.08);
        visit.lobby = play_.chance(0.15);
        player_ = std::make_unique<MenuPlayer>(visit);
        return;
    }
    if (screen.kind == Screen::Kind::Lobby) {
        ++tally_.lobbyVisits;
        player_ = std::make_unique<LobbyPlayer>(options_.hostDialogs);
        return;
    }
    if (screen.kind != Screen::Kind::Game) player_.reset();
    (void)view;
}

void Autoplay::shot(const std::string& label) {
    if (options_.shotsDir.empty()) return;
    char number[16];
    std::snprintf(number, sizeof number, "%03d", ++shotNumber_);
    if (driver_.shot(options_.shotsDir + "/" + number + "-" + label + ".png")) ++tally_.shots;
}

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
    static const char* const KINDS[] = {"a wait", "a tap", "a drag", "the back key"};
    if (move.kind != Move::Kind::Wait) lastMove_ = KINDS[int(move.kind)];
    int frames = 0;
    switch (move.kind) {
    case Move::Kind::Wait:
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
    const int after = std::max(move.after, frames == 0 ? 1 : 0);
    if (after > 0) driver_.stepFrames(after);
    frame_ += frames + after;
    tally_.pictures = play_.pictures();
}

void Autoplay::checkTime() {
    if (game_ < 0 || visitFailed_ || play_.finishes() > 0) return;
    const GameDescriptor& game = gameAt(game_);
    const double limitSeconds = game.autoplay.limitSeconds;
    if (frame_ - visitStart_ < std::lround(limitSeconds * 60)) return;
    visitFailed_ = true;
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
    tally_.failures.push_back(std::string(game.name) + " not finished within " +
                              std::to_string(int(limitSeconds)) + " s; " + why);
    perform(Move::back().then(6));
}

int Autoplay::nextGame() const {
    int best = 0;
    for (int g = 1; g < int(tally_.games.size()); ++g) {
        const GameTally& a = tally_.games[g];
        const GameTally& b = tally_.games[best];
        if (a.finished < b.finished || (a.finished == b.finished && a.entered < b.entered)) best = g;
    }
    return best;
}

void Autoplay::traceLine(const std::string& line) {
    if (line.starts_with("error:")) ++tally_.errorLines;
}

std::vector<std::string> Autoplay::gamesWithoutPlayer(std::span<const GameDescriptor* const> table) {
    std::vector<std::string> missing;
    for (const GameDescriptor* game : table) {
        if (!playerFor(*game)) missing.push_back(game->name);
    }
    return missing;
}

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
    std::string unfinished, unentered;
    for (int g = 0; g < int(tally_.games.size()); ++g) {
        const GameTally& t = tally_.games[g];
        const std::string name = gameAt(g).name;
        out.push_back("autoplay: " + name + " entered " + std::to_string(t.entered) + " finished " +
                      std::to_string(t.finished));
        std::string& list = t.entered == 0 ? unentered : unfinished;
        if (t.finished == 0) list += (list.empty() ? "" : ", ") + name;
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
    if (!unentered.empty()) out.push_back("autoplay: FAILED: never entered: " + unentered);
    if (!unfinished.empty()) out.push_back("autoplay: FAILED: never finished: " + unfinished);
    std::string unplayed;
    for (const std::string& name : gamesWithoutPlayer(gameTable()))
        unplayed += (unplayed.empty() ? "" : ", ") + name;
    if (!unplayed.empty())
        out.push_back("autoplay: FAILED: the menu's games with no player, never entered: " + unplayed);
    if (t.errorLines > 0) out.push_back("autoplay: FAILED: error lines in the trace");
    if (passed()) out.push_back("autoplay: ok: every game finished at least once");
    return out;
}
