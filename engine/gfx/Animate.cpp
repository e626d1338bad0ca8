/*
 * Picks the frame to show from the total elapsed time instead of counting steps, so a long step
 * skips frames and timing does not drift. startWithTarget() looks up the frames and resets the
 * state before advance() is used. advance() returns -1 while running, and the unused part of the
 * step once the end is reached.
 */
#include "engine/gfx/Animate.h"

#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"

#include <cmath>

namespace tb {

namespace {
// Tolerance for summed frame times: ten steps of 0.1 add up to slightly less than 1.0 but must
// count as 1.0.
constexpr double kEpsilon = 1e-9;
}

Animation* Animation::create(std::vector<std::string> frameNames, float delayPerUnit, unsigned loops) {
    auto* animation = new Animation();
    animation->frames_ = std::move(frameNames);
    animation->delay_ = delayPerUnit;
    animation->loops_ = loops;
    animation->autorelease();
    return animation;
}

Animate::Animate(Animation* a) : FiniteTimeAction(a ? a->totalDuration() : 0), animation_(a) {}

Animate* Animate::create(Animation* animation) {
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    lastFrame_ = -1;
    done_ = false;
    frames_.clear();
    if (!animation_) return;
    // Computed again because setLoops() may have changed the count since construction.
    duration_ = animation_->totalDuration();
    if (!dynamic_cast<Sprite*>(target)) log("Animate: the target is not a sprite; no frames are shown");
    for (const std::string& name : animation_->frameNames()) {
        SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
        if (!frame) log("Animate: no sprite frame named %s", name.c_str());
        // A missing frame keeps a null entry, so the later ones stay at their own index; show()
        // leaves the sprite unchanged for it.
        frames_.emplace_back(frame);
    }
    show(0);
}

void Animate::show(long index) {
    if (index == lastFrame_ || index < 0 || index >= long(frames_.size())) return;
    lastFrame_ = index;
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && frames_[size_t(index)]) sprite->setSpriteFrame(frames_[size_t(index)].get());
}

double Animate::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    const long count = long(frames_.size());
    if (elapsed_ + kEpsilon >= duration_ || count == 0) {
        done_ = true;
        // A long step may have jumped past the last frame, so it is shown here. Without frames the
        // index is -1, which show() ignores.
        show(count - 1);
        return elapsed_ - duration_ > 0 ? elapsed_ - duration_ : 0;
    }
    // The position within the current round keeps the index small however many rounds have passed.
    // Frame times add up with rounding errors; a frame is due once its time is reached within them.
    const double delay = animation_->delaySeconds();
    // With 4 frames of 0.1 s, 0.95 s elapsed leaves 0.15 s in the round, which gives frame 1. The
    // divisor is not zero here, since a zero delay makes the duration zero and ends above.
    const double round = std::fmod(elapsed_ + kEpsilon, double(count) * delay);
    long index = long(std::floor(round / delay));
    // The division can round up to count at the very end of a round, so the index is capped.
    show(index < count ? index : count - 1);
    return -1;
}

} // namespace tb
