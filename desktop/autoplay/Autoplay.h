#pragma once
// The autoplay: a player that plays every game for a given game time from what the screen shows,
// through the driver's input entry (so a recorder on the driver writes its moves as a script), and
// tallies what it did for its summary.
#include "desktop/autoplay/Move.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Driver;
struct GameEntry;
class ScreenPlayer;
class ScreenView;

class Autoplay {
  public:
    struct Options {
        double minutes = 10;
        double mistakePercent = 5;
        uint64_t seed = 1;
        std::string shotsDir; // empty: no screenshots
        // Taps that open the host's dialogs (privacy, agreement, a lobby icon); off in the window,
        // where those dialogs wait for a person.
        bool hostDialogs = true;
    };
    enum class Screen { None, Menu, Lobby, Challenge, Result, Memory, Jigsaw, Drag, Fish, Unknown };
    static constexpr int GAMES = 5;

    struct GameTally {
        int entered = 0, finished = 0;
    };
    struct Tally {
        std::array<GameTally, GAMES> games{};
        int taps = 0, drags = 0, backKeys = 0, wrongMoves = 0, pictures = 0, lobbyVisits = 0;
        int musicToggles = 0, shots = 0, errorLines = 0;
        std::vector<std::string> memoryBoards; // "4 still", "12 drifting"...
        std::vector<std::string> failures;     // games not finished in their time, and why
    };

    Autoplay(Driver& driver, Options options);
    ~Autoplay();
    // Plays until the game time is over or the engine ends.
    void run();
    // A trace line went by (the session counts the error lines).
    void traceLine(const std::string& line);
    const Tally& tally() const { return tally_; }
    // True when every game of the menu's table has a player and was finished at least once, and
    // none failed.
    bool passed() const;
    // The summary, one "autoplay: ..." line each.
    std::vector<std::string> summary() const;

    static Screen recognise(const ScreenView& view);
    // The names of the games in table that the autoplay has no player for, in the table's order.
    static std::vector<std::string> gamesWithoutPlayer(std::span<const GameEntry> table);

  private:
    void enter(Screen screen, const ScreenView& view);
    void leaveGame();
    // A screenshot "NNN-LABEL.png" in the shots folder, when there is one.
    void shot(const std::string& label);
    void perform(const Move& move);
    void checkTime();
    int nextGame() const;

    Driver& driver_;
    Options options_;
    PlayContext play_;
    Tally tally_;
    Screen screen_ = Screen::None;
    std::unique_ptr<ScreenPlayer> player_;
    int game_ = -1;       // the game being played, -1 on the menu
    long visitStart_ = 0; // frame the game was entered
    bool visitFailed_ = false;
    long frame_ = 0;
    bool musicOff_ = false;
    int shotNumber_ = 0;
    std::string lastMove_ = "no move";
};
