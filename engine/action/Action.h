#pragma once
// Actions change a node over simulated time. advance() consumes time and hands back what it did not
// use once the action ends, so a sequence carries the excess into its next action within the frame.
// An action of duration d ends in the frame where its elapsed time reaches d, on its exact end value.
// A stopped action has no target; compound actions check that after each step, since a callback may
// stop the action that runs it.
#include "engine/base/Ref.h"

namespace tb {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds. Returns the unused part of dt once the action has ended (0 or more),
    // or a negative number while it goes on.
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Action() = default;
    int tag_ = INVALID_TAG; // fills the reference count's padding
    Node* target_ = nullptr;
};

class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }

  protected:
    // Negative durations count as 0; one that a float can hold exactly goes through secondsFromFloat.
    explicit FiniteTimeAction(double duration);
    double duration_;
};

// A finite action driven by update(t) with t in [0, 1]; duration 0 ends on the first advance.
// Aligned to a cache line: a move's whole running state is one line, so a frame of many moves
// fetches one line per action.
class alignas(64) ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    // Final and inline: the action manager calls it without a virtual call.
    double advance(double dt) final {
        if (done_) return dt;
        elapsed_ += dt;
        if (elapsed_ + EPSILON >= duration_) {
            done_ = true;
            update(1);
            return elapsed_ > duration_ ? elapsed_ - duration_ : 0.0;
        }
        update(static_cast<float>(elapsed_ / duration_));
        return -1;
    }
    bool isDone() const override { return done_; }

  protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}
    virtual void update(float t) = 0;

  private:
    static constexpr double EPSILON = 1e-9;
    double elapsed_ = 0;
    bool done_ = false;
};

} // namespace tb
