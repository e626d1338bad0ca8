#pragma once
// Frame animations: a list of sprite-frame names shown one after another on a sprite.
#include "engine/action/Action.h"

#include <string>
#include <vector>

namespace tb {

class Animation : public Ref {
public:
    // loops: how many times the frames run (up to 4294967295).
    static Animation* create(std::vector<std::string> frameNames, float delayPerUnit, unsigned loops = 1);
    const std::vector<std::string>& frameNames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }

private:
    Animation() = default;
    std::vector<std::string> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

class Animate : public FiniteTimeAction {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }

private:
    explicit Animate(Animation* a);
    RefPtr<Animation> animation_;
    double elapsed_ = 0;
    long lastFrame_ = -1;
    bool done_ = false;
};

} // namespace tb
