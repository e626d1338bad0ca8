/*
 * Chooses one move per call from the pictures on screen and from what earlier calls remembered.
 * Each call matches the card pictures to the remembered entries by their order in the view,
 * updates the seen and found lists, and then waits, turns a card or handles the next button. A
 * change in the number of cards, or a tap on the next button, starts the memory afresh.
 */
#include "games/memory/autoplay/MemoryPlayer.h"

#include <map>

namespace {
constexpr const char* CARD_BACK = "images/tile";
constexpr const char* CARD_FACE = "images/objects/";
constexpr const char* NEXT = "ui/btn_next";
// A card opened with no partner closes after 1.5 s.
constexpr long CLOSE_FRAMES = 90;
} // namespace

void MemoryPlayer::forget(size_t cards) {
    seen_.assign(cards, "");
    found_.assign(cards, false);
    dealtAt_.clear();
    finishedBoard_ = false;
    drifting_ = false;
}

Move MemoryPlayer::turn(const std::vector<Card>& cards, size_t index, bool wrong) {
    // Starts the count of frames that next() uses to notice two cards staying open too long.
    turnedAt_ = 0;
    return Move::tap(cards[index].picture->centre, wrong);
}

Move MemoryPlayer::next(const ScreenView& view, PlayContext& play) {
    std::vector<Card> cards;
    for (const Picture& p : view.pictures()) {
        if (p.kind != "ImageView") continue;
        bool back = p.tex.starts_with(CARD_BACK), face = p.tex.starts_with(CARD_FACE);
        if (back || face) cards.push_back({&p, face});
    }
    if (cards.empty()) {
        play.stuck(Stuck::Blame::Autoplay, "no cards seen in the memory game");
        return Move::wait(30);
    }
    if (cards.size() != seen_.size()) forget(cards.size());
    if (dealtAt_.empty()) {
        for (const Card& c : cards)
            dealtAt_.push_back(c.picture->centre);
        return Move::wait(2); // a second look tells a drifting board from a still one
    }
    // Once a card has moved from its first position the board counts as drifting until forget()
    // runs.
    for (size_t i = 0; i < cards.size() && !drifting_; ++i)
        drifting_ = !(cards[i].picture->centre == dealtAt_[i]);

    const Picture* nextButton = view.first(NEXT);
    if (nextButton) {
        // The first look at the button records the board and pauses; a later look leaves or goes
        // on. After the visit's goal is met, another board still follows with a chance of 0.3.
        if (!finishedBoard_) {
            finishedBoard_ = true;
            play.finished();
            boards_.push_back(std::to_string(cards.size()) + (drifting_ ? " drifting" : " still"));
            return Move::wait(45);
        }
        if (play.visitDone() && !play.chance(0.3)) return leave(view, play);
        // Zero entries cannot match the next board's card count, so the following call resets
        // everything even if the new board has the same size.
        forget(0);
        return Move::tap(nextButton->centre);
    }

    // What the faces show now; a pair of equal faces is a found pair.
    std::map<std::string, std::vector<size_t>> open;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i].faceUp) continue;
        seen_[i] = cards[i].picture->tex;
        open[seen_[i]].push_back(i);
    }
    std::vector<size_t> waiting; // open cards without their partner: they close by themselves
    for (const auto& [tex, at] : open) {
        if (at.size() >= 2) {
            for (size_t i : at)
                found_[i] = true;
        } else if (!found_[at.front()]) {
            waiting.push_back(at.front());
        }
    }
    if (waiting.size() >= 2) {
        // Each look adds the 6 frames it waits, so the report comes at 156 frames, the first
        // multiple of 6 above 150.
        if (turnedAt_ >= 0 && (turnedAt_ += 6) > CLOSE_FRAMES + 60)
            play.stuck(Stuck::Blame::Game, "two open memory cards of different pictures did not close");
        return Move::wait(6);
    }
    turnedAt_ = -1;

    auto canTurn = [&](size_t i) {
        return !cards[i].faceUp && !found_[i] && view.onScreen(*cards[i].picture, 30);
    };
    std::vector<size_t> unknown, turnable;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!canTurn(i)) continue;
        turnable.push_back(i);
        if (seen_[i].empty()) unknown.push_back(i);
    }
    if (turnable.empty()) return Move::wait(6); // drifting cards off the edge, or cards closing

    if (waiting.size() == 1) {
        size_t first = waiting.front();
        // A deliberate mistake takes a card known to differ or never seen; if there is none, the
        // normal choice follows.
        if (play.mistake()) {
            for (size_t i : turnable) {
                if (seen_[i] != seen_[first]) return turn(cards, i, true);
            }
        }
        for (size_t i : turnable) {
            if (i != first && seen_[i] == seen_[first]) return turn(cards, i);
        }
        if (!unknown.empty()) return turn(cards, unknown[play.pick(unknown.size())]);
        return Move::wait(6); // the partner is known but off the screen
    }
    // Nothing open: a pair already seen, else a card never seen.
    for (size_t i : turnable) {
        for (size_t j : turnable) {
            // Unseen cards all hold an empty string and would pass for a pair without the empty
            // test.
            if (i < j && !seen_[i].empty() && seen_[i] == seen_[j]) return turn(cards, i);
        }
    }
    if (!unknown.empty()) return turn(cards, unknown[play.pick(unknown.size())]);
    return turn(cards, turnable[play.pick(turnable.size())]);
}
