/*
 * Turns the duration given to a finite action into its stored form and resets an interval's clock
 * at each start.
 */
#include "engine/action/Action.h"

#include "engine/base/Seconds.h"

#include <algorithm>

namespace tb {

namespace {
double canonicalDuration(double duration) {
    // The negated test also turns NaN into 0.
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

} // namespace tb
