#include "engine/action/Action.h"

#include "engine/base/Seconds.h"

#include <algorithm>

namespace tb {

namespace {
constexpr double kEpsilon = 1e-9;

double canonicalDuration(double duration) {
    if (!(duration > 0)) return 0;
    float asFloat = static_cast<float>(duration);
    return static_cast<double>(asFloat) == duration ? secondsFromFloat(asFloat) : duration;
}
} // namespace

FiniteTimeAction::FiniteTimeAction(double duration) : duration_(canonicalDuration(duration)) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kEpsilon >= duration_) {
        done_ = true;
        update(1);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return -1;
}

} // namespace tb
