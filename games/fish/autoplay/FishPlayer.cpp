#include "games/fish/autoplay/FishPlayer.h"

#include <charconv>

namespace {
constexpr const char* BUCKET = "fish/tong";
constexpr const char* NUMBER = "plist/";
constexpr const char* ELEPHANT = "daxiang";

// "plist/7.kvrnt" -> 7; 0 for other names.
int numberShown(const std::string& tex) {
    int n = 0;
    const char* begin = tex.data() + std::string_view(NUMBER).size();
    std::from_chars(begin, tex.data() + tex.size(), n);
    return n;
}
} // namespace

Move FishPlayer::next(const ScreenView& view, PlayContext& play) {
    // The animals are the sprites of the sheet other than the elephant; those of this round stand at
    // full size on the rope, the jumping ones shrink.
    int count = 0;
    bool jumping = false;
    for (const Picture& p : view.pictures()) {
        if (p.kind != "Sprite" || p.tex.find('/') != std::string::npos || p.tex.starts_with(ELEPHANT))
            continue;
        if (p.scale >= 0.99f) ++count;
        if (p.scale > 0.01f && p.scale < 0.99f) jumping = true;
    }
    if (answeredAt_ >= 0) {
        // From the right tap: a second's swell, then a jump of 1.5 s for each animal.
        long wait = 60 + long(answered_) * 90;
        if (jumping || play.now() - answeredAt_ < wait) return Move::wait(10);
        if (count == 0) return Move::wait(10);
        answeredAt_ = -1;
        play.finished();
        if (play.visitDone() && !play.chance(0.3)) return leave(view, play);
    }
    if (jumping) return Move::wait(10);
    std::vector<const Picture*> buckets = view.named(BUCKET);
    std::vector<std::pair<const Picture*, int>> numbered;
    for (const Picture* bucket : buckets) {
        for (const Picture* number : view.named(NUMBER)) {
            if (bucket->containsPoint(number->centre)) numbered.push_back({bucket, numberShown(number->tex)});
        }
    }
    if (count == 0 || numbered.size() != 3) {
        play.stuck(Stuck::Blame::Autoplay, "no animals or no three numbered buckets seen in the fish game");
        return Move::wait(10);
    }
    const Picture* right = nullptr;
    for (auto [bucket, n] : numbered) {
        if (n == count) right = bucket;
    }
    if (!right) {
        play.stuck(Stuck::Blame::Game,
                   "no bucket of the fish game shows the count of " + std::to_string(count) + " animals");
        return Move::wait(30);
    }
    if (play.mistake()) {
        for (auto [bucket, n] : numbered) {
            if (bucket != right) return Move::tap(bucket->centre, true).then(play.between(20, 60));
        }
    }
    answeredAt_ = play.now();
    answered_ = count;
    return Move::tap(right->centre).then(10);
}
