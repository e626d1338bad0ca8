// Sequence, Spawn, Repeat and RepeatForever (declared in Actions.h).
#include "engine/action/Actions.h"

#include <algorithm>

namespace tb {

namespace {
// Null entries are dropped and the rest held in RefPtrs, so a compound keeps its children alive
// between frames. The duration helpers below skip the same nulls, which keeps the computed
// duration in step with the children that are run.
std::vector<RefPtr<FiniteTimeAction>> retained(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : actions)
        if (a) out.emplace_back(a);
    return out;
}

double totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    double sum = 0;
    for (FiniteTimeAction* a : actions)
        if (a) sum += a->getDuration();
    return sum;
}

double longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}
} // namespace

// --- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(retained(actions)) {}

// Rewinds to the first child, which is what lets Repeat run the same Sequence again. The later
// children are started by advance() when their turn comes, not here.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// Runs the children back to back within one frame. A negative result from a child means it is
// still running; otherwise it is the time the child did not use. With dt 0.5 and a first child
// that needs 0.2, the second child is started and advanced by 0.3 in the same call, so no time is
// lost between them. An empty sequence hands back the whole dt.
double Sequence::advance(double dt) {
    if (current_ >= actions_.size()) return dt;
    double remaining = dt;
    for (;;) {
        double left = actions_[current_]->advance(remaining);
        if (!target_) return 0; // stopped from a callback
        if (left < 0) return -1;
        if (++current_ == actions_.size()) return left;
        actions_[current_]->startWithTarget(target_);
        remaining = left;
    }
}

bool Sequence::isDone() const {
    return current_ >= actions_.size();
}

void Sequence::stop() {
    Action::stop();
    for (auto& a : actions_)
        a->stop();
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn(actions);
    spawn->autorelease();
    return spawn;
}

// finished_ is sized from the member actions_, not from the argument, because nulls have been left
// out by then. This needs actions_ to be declared before finished_ in the class.
Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : FiniteTimeAction(longestDuration(actions)), actions_(retained(actions)), finished_(actions_.size()) {}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

double Spawn::advance(double dt) {
    if (done_) return dt;
    // The longest action finishes last, with the smallest leftover of its frame.
    double leftover = dt;
    bool all = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // A child that ended in an earlier frame is not advanced again and has no say in this
        // frame's leftover.
        if (finished_[i]) continue;
        double left = actions_[i]->advance(dt);
        if (!target_) return 0;
        if (left < 0) {
            all = false;
            continue;
        }
        finished_[i] = true;
        // Children that leave 0.3 and 0.1 of the same frame give 0.1, the time after the last of
        // them ended.
        leftover = std::min(leftover, left);
    }
    if (!all) return -1;
    done_ = true;
    return leftover;
}

bool Spawn::isDone() const {
    return done_;
}

void Spawn::stop() {
    Action::stop();
    for (auto& a : actions_)
        a->stop();
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* a, unsigned times)
    : FiniteTimeAction(a ? a->getDuration() * static_cast<double>(times) : 0), inner_(a), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    // With no inner action or zero times the repeat is done at once, so advance() returns before
    // it touches inner_.
    done_ = !inner_ || times_ == 0;
    if (!done_) inner_->startWithTarget(target);
}

// Time left by one round feeds the next. With an inner action of 0.2, two times and dt 0.5, the
// rounds leave 0.3 and then 0.1, and 0.1 is returned.
double Repeat::advance(double dt) {
    if (done_) return dt;
    double remaining = dt;
    for (;;) {
        double left = inner_->advance(remaining);
        if (!target_) return 0;
        if (left < 0) return -1;
        if (++count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        remaining = left;
    }
}

void Repeat::stop() {
    Action::stop();
    if (inner_) inner_->stop();
}

// --- RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* forever = new RepeatForever(action);
    forever->autorelease();
    return forever;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

double RepeatForever::advance(double dt) {
    if (!inner_) return -1;
    double remaining = dt;
    for (;;) {
        double left = inner_->advance(remaining);
        if (!target_) return 0;
        if (left < 0) return -1;
        // The restart comes before the test below, so the next frame finds the inner action ready
        // to run. Without that test a round that uses no time would leave remaining unchanged and
        // the loop would not end.
        inner_->startWithTarget(target_);
        if (left >= remaining) return -1; // a round that takes no time runs once per frame
        remaining = left;
    }
}

void RepeatForever::stop() {
    Action::stop();
    if (inner_) inner_->stop();
}

} // namespace tb
