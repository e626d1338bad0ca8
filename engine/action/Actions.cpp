/*
 * Builds the interval actions and turns their progress into node properties. Each startWithTarget
 * here runs the base version, which sets target_ and clears the clock, then records the node's
 * current state. The base advance then calls update with t, which writes an interpolated value to
 * the node. Since that state is read at start and not in create, an action can wait or run again
 * and still begin from where the node then is.
 */
#include "engine/action/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
template <class T> T* autoreleased(T* action) {
    // The caller holds no reference of its own and must take one to keep the action.
    action->autorelease();
    return action;
}
} // namespace

// --- MoveTo / MoveBy

static_assert(sizeof(MoveTo) == 64, "a running move is one cache line");

MoveTo* MoveTo::create(float duration, Vec2 to) {
    return autoreleased(new MoveTo(duration, to));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The end is read back from the old path, as no other field holds it.
    path_ = LinePath(target->getPosition(), path_.to());
}

void MoveTo::update(float t) {
    target_->setPosition(path_.at(t));
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    Vec2 start = target->getPosition();
    // The end is fixed here: from (10, 5) a delta of (3, 0) ends at (13, 5), and a second run from
    // there at (16, 5).
    path_ = LinePath(start, start + delta_);
}

void MoveBy::update(float t) {
    // Writes an absolute position, so of two moves on one node the later update wins.
    target_->setPosition(path_.at(t));
}

// --- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

// --- RotateTo / RotateBy: straight from the start angle, no wrapping to the shorter way round

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    target_->setRotation(std::lerp(start_, end_, t));
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return autoreleased(new RotateBy(duration, deltaDegrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(std::lerp(start_, start_ + delta_, t));
}

// --- FadeTo

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    float value = std::lerp(static_cast<float>(start_), static_cast<float>(end_), t);
    // Halfway from 255 to 0 the value 127.5 rounds to 128; the clamp keeps the cast within a byte.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

// --- BezierTo

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (t >= 1) {
        target_->setPosition(config_.endPosition);
        return;
    }
    float u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    const BezierConfig& c = config_;
    target_->setPosition(start_ * w0 + c.controlPoint1 * w1 + c.controlPoint2 * w2 + c.endPosition * w3);
}

// --- DelayTime

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

} // namespace tb
