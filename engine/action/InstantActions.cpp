// CallFunc and CallFuncN (declared in Actions.h).
#include "engine/action/Actions.h"

namespace tb {

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* action = new CallFunc(std::move(fn));
    action->autorelease();
    return action;
}

void CallFunc::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// done_ is set before the call, so an advance() made from inside the callback does not run it
// again. The whole dt is returned because the call uses no action time; a Sequence passes it to
// the next child.
double CallFunc::advance(double dt) {
    if (done_) return dt;
    done_ = true;
    if (fn_) fn_();
    return dt;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* action = new CallFuncN(std::move(fn));
    action->autorelease();
    return action;
}

void CallFuncN::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double CallFuncN::advance(double dt) {
    if (done_) return dt;
    done_ = true;
    if (fn_) fn_(target_);
    return dt;
}

} // namespace tb
