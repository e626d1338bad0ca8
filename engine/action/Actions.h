/*
 * Declares actions that change a node over time, combine other actions or call a function.
 * Interval actions supply update(t) and leave timing to ActionInterval::advance, while the
 * compound and instant ones override advance themselves. In both cases startWithTarget comes
 * first, as it sets the target. Constructors are protected, so objects come from create() or a
 * subclass.
 */
#pragma once
// The engine's actions. Every create() returns an autoreleased action.
#include "engine/action/Action.h"
#include "engine/action/LinePath.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace tb {

class MoveTo : public ActionInterval {
  public:
    // Even with a duration of 0 the node moves on the first advance, not on start.
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;

  protected:
    MoveTo(float d, Vec2 to) : ActionInterval(d), path_({}, to) {}
    void update(float t) override;
    // Holds only the end until startWithTarget fills in the node's position. Actions.cpp asserts
    // that MoveTo is exactly 64 bytes, so a further field can break the build.
    LinePath path_;
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;

  protected:
    MoveBy(float d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    void update(float t) override;
    LinePath path_;
    // Kept beside the path so that each start can work out a new end from the node's position.
    Vec2 delta_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;

  protected:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}
    void update(float t) override;
    // The start values are placeholders until startWithTarget reads the node's scale, so a second
    // run begins from the scale it finds.
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Turns by the plain difference of the angles: from 350 to 10 goes back through 340 degrees.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

  protected:
    RotateTo(float d, float deg) : ActionInterval(d), end_(deg) {}
    void update(float t) override;
    float start_ = 0, end_;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;

  protected:
    RotateBy(float d, float delta) : ActionInterval(d), delta_(delta) {}
    void update(float t) override;
    // The end angle is start_ + delta_, so a second run turns further: 90 twice from 0 gives 180.
    float start_ = 0, delta_;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;

  protected:
    FadeTo(float d, uint8_t o) : ActionInterval(d), end_(o) {}
    void update(float t) override;
    uint8_t start_ = 255, end_;
};

// All three are positions in the space of Node::getPosition, not offsets from the start.
struct BezierConfig {
    Vec2 controlPoint1, controlPoint2, endPosition;
};

// Cubic Bézier from the node's position through the two control points to the end position.
class BezierTo : public ActionInterval {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

  protected:
    BezierTo(float d, const BezierConfig& c) : ActionInterval(d), config_(c) {}
    void update(float t) override;
    BezierConfig config_;
    Vec2 start_;
};

// Only lets time pass. With a duration of 0.5, advances of 0.4 and 0.2 return -1 and then about
// 0.1, which a sequence can spend on its next action.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);

  protected:
    explicit DelayTime(float d) : ActionInterval(d) {}
    void update(float) override {}
};

// Runs its actions one after another; the time one leaves over goes to the next.
class Sequence : public FiniteTimeAction {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override;
    void stop() override;

  protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    // The references keep the autoreleased children alive for as long as the sequence holds them.
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
};

// Runs its actions together; ends with the longest.
class Spawn : public FiniteTimeAction {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override;
    void stop() override;

  protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    bool done_ = false;
};

// Runs an action times times (up to 4294967295), restarting it with the leftover time each round.
class Repeat : public FiniteTimeAction {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    void stop() override;

  protected:
    Repeat(FiniteTimeAction* a, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    // 64 bits, so count_ can go past the largest unsigned value without wrapping to 0.
    uint64_t times_, count_ = 0;
    bool done_ = false;
};

// An inner action that takes no time runs once per frame.
class RepeatForever : public Action {
  public:
    // The result is not a FiniteTimeAction, so it can't be put in a Sequence, Spawn or Repeat,
    // which take only finite actions.
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;

  protected:
    explicit RepeatForever(FiniteTimeAction* a) : inner_(a) {}
    RefPtr<FiniteTimeAction> inner_;
};

// Instant actions: take no time, end on their first advance and hand back all of dt.
class CallFunc : public FiniteTimeAction {
  public:
    static CallFunc* create(std::function<void()> fn);
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;

  protected:
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    // A strong reference to this action captured in the function would keep the action alive.
    std::function<void()> fn_;
    bool done_ = false;
};

// Like CallFunc, but the function takes a node, so one function can serve many nodes without
// capturing each.
class CallFuncN : public FiniteTimeAction {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;

  protected:
    explicit CallFuncN(std::function<void(Node*)> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    std::function<void(Node*)> fn_;
    bool done_ = false;
};

} // namespace tb
