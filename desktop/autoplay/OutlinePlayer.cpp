#include "desktop/autoplay/OutlinePlayer.h"

#include <cmath>
#include <map>

namespace {
constexpr const char* NEXT = "ui/btn_next";

// A piece resting on its outline sits at the outline's centre.
bool restsOn(const Picture& piece, const Picture& outline) {
    return std::abs(piece.centre.x - outline.centre.x) < 2 && std::abs(piece.centre.y - outline.centre.y) < 2;
}
} // namespace

JigsawPlayer::JigsawPlayer() : OutlinePlayer({"jigsaw", "res/tupian2/", "res/tupian3/", "", 0.9, 1.0}) {}

DragPlayer::DragPlayer()
    : OutlinePlayer({"drag game", "res/images/objects/", "res/images/objects/", "-off", 0.9, 1.0}) {}

Move OutlinePlayer::next(const ScreenView& view, PlayContext& play) {
    const Picture* nextButton = view.first(NEXT);
    if (nextButton) {
        if (!finishedLevel_) {
            finishedLevel_ = true;
            play.finished();
            play.completedPicture();
            return Move::wait(60);
        }
        if (play.visitDone() && !play.chance(0.3)) return leave(view, play);
        finishedLevel_ = false;
        return Move::tap(nextButton->centre);
    }
    std::map<std::string, const Picture*> outlines;
    std::vector<const Picture*> pieces;
    const std::string suffix = pictures_.outlineSuffix;
    for (const Picture* p : view.named(pictures_.outline)) {
        bool isOutline = suffix.empty() || p->tex.find(suffix + ".") != std::string::npos;
        if (isOutline) outlines[pictureKey(p->tex)] = p;
    }
    for (const Picture* p : view.named(pictures_.piece)) {
        bool isOutline = !suffix.empty() && p->tex.find(suffix + ".") != std::string::npos;
        if (!isOutline && p->scale > 0.05f) pieces.push_back(p);
    }
    // A piece whose outline still shows and that does not rest on it yet.
    std::vector<std::pair<const Picture*, const Picture*>> todo;
    for (const Picture* piece : pieces) {
        auto outline = outlines.find(pictureKey(piece->tex));
        if (outline == outlines.end() || restsOn(*piece, *outline->second)) continue;
        if (!view.onScreen(*piece, 10)) continue;
        todo.push_back({piece, outline->second});
    }
    if (todo.empty()) {
        if (outlines.empty())
            play.stuck(Stuck::Blame::Autoplay, std::string("no outlines seen in the ") + pictures_.game);
        return Move::wait(10);
    }
    auto [piece, outline] = todo[play.pick(todo.size())];
    // The same piece dropped right again and again: the game does not take it.
    sameDrops_ = piece->tex == lastPiece_ ? sameDrops_ + 1 : 0;
    lastPiece_ = piece->tex;
    if (sameDrops_ >= 6) {
        play.stuck(Stuck::Blame::Game, "the " + std::string(pictures_.game) + " does not take " + piece->tex +
                                           " dropped on its outline");
    }
    const int moveFrames = play.between(12, 30);
    if (play.mistake()) {
        // Onto another outline, or an empty place, but not over its own outline. The next move may
        // catch the piece on its way back.
        const int back = play.between(frames(0.2), frames(pictures_.settleWrong));
        for (const auto& [key, other] : outlines) {
            if (other != outline && !outline->containsPoint(other->centre))
                return Move::drag(piece->centre, other->centre, moveFrames, true).then(back);
        }
        tb::Vec2 elsewhere{view.visibleSize().width * 0.45f, 30};
        if (!outline->containsPoint(elsewhere))
            return Move::drag(piece->centre, elsewhere, moveFrames, true).then(back);
    }
    return Move::drag(piece->centre, outline->centre, moveFrames).then(frames(pictures_.settleRight));
}
