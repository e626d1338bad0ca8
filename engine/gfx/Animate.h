#pragma once
// Frame animations: a list of sprite-frame names shown one after another on a sprite.
#include "engine/action/Action.h"
#include "engine/base/Seconds.h"

#include <string>
#include <vector>

namespace tb {

class SpriteFrame;

class Animation : public Ref {
  public:
    // loops: how many times the frames run (up to 4294967295).
    static Animation* create(std::vector<std::string> frameNames, float delayPerUnit, unsigned loops = 1);
    const std::vector<std::string>& frameNames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // The delay in seconds, read as the decimal it was written as (0.1f -> 0.1).
    double delaySeconds() const { return secondsFromFloat(delay_); }
    // frames x delay x loops, in seconds.
    double totalDuration() const { return double(frames_.size()) * delaySeconds() * double(loops_); }

  private:
    Animation() = default;
    std::vector<std::string> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

// Shows frame k of every round from k x delay on; ends after frames x delay x loops on the last
// frame. The frames are looked up in the sprite-frame cache when the action starts.
class Animate : public FiniteTimeAction {
  public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }

  private:
    explicit Animate(Animation* a);
    void show(long index);
    RefPtr<Animation> animation_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    double elapsed_ = 0;
    long lastFrame_ = -1;
    bool done_ = false;
};

} // namespace tb
