/*
 * Chooses the next tap for the timed challenge from what the screen shows. Each call either waits,
 * taps a picture or hands over to the result popup's handling. The round last answered and its
 * frame are kept between calls, so one round is not answered twice while its pulse runs.
 */
#include "games/challenge/autoplay/ChallengePlayer.h"

#include <map>

namespace {
constexpr const char* CHOICE = "tupian/game_level_";
constexpr const char* RESULT_HOME = "jm_tiaozhan/btn_home";
constexpr const char* RESULT_REPLAY = "jm_tiaozhan/btn_replay";
// A right answer pulses for 1.52 s before the next round.
constexpr long PULSE_FRAMES = 96;
} // namespace

Move ChallengePlayer::next(const ScreenView& view, PlayContext& play) {
    if (view.shows(RESULT_REPLAY)) return onResult(view, play);
    std::vector<const Picture*> choices;
    for (const Picture* p : view.named(CHOICE)) {
        if (p->kind == "Button") choices.push_back(p);
    }
    if (choices.empty()) return Move::wait(6); // the countdown
    std::map<std::string, std::vector<const Picture*>> byPicture;
    std::string round;
    for (const Picture* p : choices) {
        byPicture[p->tex].push_back(p);
        round += p->tex + " ";
    }
    const Picture* odd = nullptr;
    for (const auto& [tex, same] : byPicture) {
        // Two pictures in all, one of them shown once: A, A, B gives B, while A, A, A or A, B, C
        // gives none.
        if (same.size() == 1 && byPicture.size() == 2) odd = same.front();
    }
    if (!odd) {
        play.stuck(Stuck::Blame::Game, "the challenge shows no single picture that differs (" + round + ")");
        return Move::wait(30);
    }
    // The right picture pulses until the next round: it was answered already.
    if (round == lastRound_ && play.now() - answeredAt_ < PULSE_FRAMES + 12) return Move::wait(6);
    if (round == lastRound_) {
        play.stuck(Stuck::Blame::Game, "a right tap in the challenge did not bring the next round");
    }
    // A deliberate wrong tap leaves lastRound_ alone, so the next call still treats the round as
    // unanswered.
    if (play.mistake()) {
        for (const Picture* p : choices) {
            if (p != odd) return Move::tap(p->centre, true);
        }
    }
    lastRound_ = round;
    answeredAt_ = play.now();
    return Move::tap(odd->centre);
}

Move ChallengePlayer::onResult(const ScreenView& view, PlayContext& play) {
    if (!resultSeen_) {
        resultSeen_ = true;
        play.finished();
        return Move::wait(60); // a look at the score and the stars
    }
    const Picture* replay = view.first(RESULT_REPLAY);
    const Picture* home = view.first(RESULT_HOME);
    if (home && !play.chance(0.2)) return Move::tap(home->centre);
    if (replay) {
        resultSeen_ = false;
        // Forgotten so that a replay opening with the same pictures is not taken for the round
        // already answered.
        lastRound_.clear();
        return Move::tap(replay->centre);
    }
    return leave(view, play);
}
