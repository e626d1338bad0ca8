#pragma once
// One move of the autoplay and what every game's player shares: the random choices, the rate of
// wrong moves and the tallies of the summary.
#include "engine/base/Geometry.h"

#include <cstdint>
#include <random>
#include <string>

struct Move {
    enum class Kind { Wait, Tap, Drag, Back };
    Kind kind = Kind::Wait;
    tb::Vec2 from, to;
    int frames = 1; // Wait: how long; Drag: how long the finger moves
    bool wrong = false;
    int after = 0; // frames to watch the move's effect before the next one

    Move then(int frames) const {
        Move m = *this;
        m.after = frames;
        return m;
    }

    static Move wait(int frames) { return {Kind::Wait, {}, {}, frames}; }
    static Move tap(tb::Vec2 at, bool wrong = false) { return {Kind::Tap, at, at, 1, wrong}; }
    static Move drag(tb::Vec2 from, tb::Vec2 to, int frames, bool wrong = false) {
        return {Kind::Drag, from, to, frames, wrong};
    }
    static Move back() { return {Kind::Back, {}, {}}; }
};

// Why a game could not go on: its own fault (it did not answer a move as it should) or the
// autoplay's (it could not read the screen).
struct Stuck {
    enum class Blame { None, Game, Autoplay };
    Blame blame = Blame::None;
    std::string reason;
};

class PlayContext {
  public:
    PlayContext(uint64_t seed, double mistakePercent) : random_(seed), mistakes_(mistakePercent / 100) {}

    // True at the rate of wrong moves.
    bool mistake() { return chance(mistakes_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    // 0..n-1.
    size_t pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // The game shows its finished state (a result, a complete picture, a found round).
    void finished() { ++finishes_; }
    void completedPicture() { ++pictures_; }
    void stuck(Stuck::Blame blame, std::string reason) { stuck_ = {blame, std::move(reason)}; }

    // The frame the session is at, and how many finishes the current visit of a game is after.
    void setNow(long frame) { now_ = frame; }
    long now() const { return now_; }
    void setVisitGoal(int finishes) { goal_ = finishes; }
    bool visitDone() const { return finishes_ >= goal_; }

    int finishes() const { return finishes_; }
    int pictures() const { return pictures_; }
    const Stuck& lastStuck() const { return stuck_; }
    void clearVisit() {
        finishes_ = 0;
        stuck_ = {};
    }

  private:
    std::mt19937_64 random_;
    double mistakes_;
    int finishes_ = 0, pictures_ = 0, goal_ = 1;
    long now_ = 0;
    Stuck stuck_;
};
