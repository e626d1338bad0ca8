/*
 * Runs the engine frame by frame and controls which scene is shown. step() updates the scheduler
 * and actions, runs work posted from other threads, advances a page-turn transition and draws,
 * then drains the autorelease pool, which lets go of retired scenes. Scene changes work on the
 * running and outgoing slots in State, and a scene that leaves gets onExit and cleanup before the
 * pool takes a reference to it. The view part derives a visible size from the frame and design
 * sizes and maps between pixels and points.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Seconds.h"
#include "engine/base/Trace.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tb {

namespace {
// Slack for summed frame times: sixty additions of 1.0 / 60 can land just below 1 and would
// otherwise cost an extra frame.
constexpr double kEpsilon = 1e-9;
constexpr Size kDefaultSize{960, 540};

void traceRunning(const Scene* scene) {
    Trace::instance().emit("scene: running " + scene->firstLayerClass());
}

// ceil(a * b / c), exact when the three are whole numbers.
float ceilProduct(float a, float b, float c) {
    // Whole numbers avoid rounding noise that could push an exact quotient up by one: 1920 * 540 /
    // 1080 becomes (1036800 + 1079) / 1080 = 960. The 1e9 bound keeps the product within 64 bits.
    // c must not be zero.
    if (a == std::floor(a) && b == std::floor(b) && c == std::floor(c) && a < 1e9f && b < 1e9f && c < 1e9f) {
        auto n = static_cast<int64_t>(a) * static_cast<int64_t>(b), d = static_cast<int64_t>(c);
        return static_cast<float>((n + d - 1) / d);
    }
    return static_cast<float>(std::ceil(static_cast<double>(a) * b / c));
}
} // namespace

struct Director::State {
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher dispatcher;
    // During a transition, running is the incoming scene and outgoing the one about to leave;
    // otherwise outgoing is empty.
    RefPtr<Scene> running, outgoing;
    struct Transition {
        bool active = false, backwards = false, skipFrame = false;
        double duration = 0, elapsed = 0;
    } transition;
    bool inStep = false;
    bool sceneLeft = false; // a scene was retired: the scene-left handler runs after the drain
    std::mutex queueMutex;
    // Other threads append to queue under queueMutex; working is the batch being run on the game
    // thread.
    std::vector<std::function<void()>> queue, working;
};

Director& Director::instance() {
    // Never destroyed: node destructors during exit still reach the scheduler and the dispatcher.
    static Director* director = new Director;
    return *director;
}

Director::Director() : state_(std::make_unique<State>()) {}

Director::~Director() = default;

// --- view

Vec2 ViewTransform::toPixels(Vec2 point) const {
    // The y axis flips here. With visibleHeight 540, scale 2 and no offset, point (10, 40) lands
    // on pixel (20, 1000).
    return {offset.x + point.x * scale.x, offset.y + (visibleHeight - point.y) * scale.y};
}

Vec2 ViewTransform::toPoints(Vec2 pixel) const {
    return {(pixel.x - offset.x) / scale.x, visibleHeight - (pixel.y - offset.y) / scale.y};
}

void Director::setFrameSize(Size pixels) {
    // Written as a negated test so that NaN is refused too.
    if (!(pixels.width > 0 && pixels.height > 0)) {
        log("Director: ignoring frame size %gx%g", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
    if (!state_->running) updateVisibleSize();
}

void Director::setVisibleWidthRange(float minWidth, float maxWidth) {
    if (!(minWidth >= 0 && maxWidth >= minWidth)) {
        log("Director: ignoring visible width range %g..%g", minWidth, maxWidth);
        return;
    }
    minVisibleWidth_ = minWidth;
    maxVisibleWidth_ = maxWidth;
    if (!state_->running) updateVisibleSize();
}

Size Director::layOutNewScene() {
    updateVisibleSize();
    return visibleSize_;
}

ViewTransform Director::viewFor(Size visible, Size pixels) const {
    ViewTransform view;
    view.visibleHeight = visible.height;
    if (!(visible.width > 0 && visible.height > 0 && pixels.width > 0 && pixels.height > 0)) return view;
    const float sx = pixels.width / visible.width, sy = pixels.height / visible.height;
    // The scene was laid out for this frame shape, so slightly unequal scales fill it without
    // bars. A 1334x750 frame at design height 540 gives width 961 after rounding up, with sx about
    // 1.388 and sy about 1.389.
    if (visible == Size{fixedHeightWidth(pixels), designSize_.height}) {
        view.scale = {sx, sy};
        return view;
    }
    // The smaller scale fits both sides. A 960x540 scene in 1000x1000 pixels gets s of about
    // 1.042, is 562.5 pixels high and starts 218.75 pixels down.
    const float s = std::min(sx, sy);
    view.scale = {s, s};
    view.offset = {(pixels.width - visible.width * s) / 2, (pixels.height - visible.height * s) / 2};
    return view;
}

void Director::setDesignResolutionSize(float width, float height) {
    if (!(width > 0 && height > 0)) {
        log("Director: ignoring design resolution %gx%g", width, height);
        return;
    }
    designSize_ = {width, height};
    // Unlike a new frame size, a new design size changes the visible size even while a scene runs.
    updateVisibleSize();
}

float Director::fixedHeightWidth(Size pixels) const {
    return ceilProduct(pixels.width, designSize_.height, pixels.height);
}

Size Director::visibleSizeForFrame() const {
    float width = fixedHeightWidth(frameSize_);
    // setVisibleWidthRange() refuses a maximum below the minimum, which std::clamp relies on.
    if (maxVisibleWidth_ > 0) width = std::clamp(width, minVisibleWidth_, maxVisibleWidth_);
    return {width, designSize_.height};
}

void Director::updateVisibleSize() {
    visibleSize_ = visibleSizeForFrame();
}

Vec2 Director::convertToGL(Vec2 pixel) const {
    Size visible = state_->running ? state_->running->getContentSize() : visibleSize_;
    return viewFor(visible, frameSize_).toPoints(pixel);
}

// --- frame loop

void Director::step(double dt) {
    // A stopped loop also skips the drain, so queued work and retired scenes wait until animation
    // starts again.
    if (!animating_) return;
    if (!ended_) {
        state_->inStep = true;
        state_->scheduler.update(dt);
        state_->actions.update(dt);
        runQueuedWork();
        advanceTransition(dt);
        state_->inStep = false;
        if (drawHandler_ && !ended_) drawHandler_(); // the frame may have ended the engine
    }
    // Still reached after end(), so the scenes it retired are let go.
    AutoreleasePool::instance().drain();
    if (state_->sceneLeft) {
        // Cleared before the call, so a scene retired by the handler itself is reported after the
        // next drain.
        state_->sceneLeft = false;
        if (sceneLeftHandler_) sceneLeftHandler_();
    }
}

void Director::runQueuedWork() {
    {
        std::lock_guard<std::mutex> lock(state_->queueMutex);
        // The lock covers just the swap, so the work can call runOnGameThread() without
        // deadlocking.
        state_->working.swap(state_->queue);
    }
    // Work queued by this work runs in the next frame.
    for (auto& work : state_->working)
        work();
    state_->working.clear();
}

void Director::runOnGameThread(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(state_->queueMutex);
    state_->queue.push_back(std::move(work));
}

// Both scenes leave for good; retired ones are freed when the frame's pool drains.
void Director::dropScenes(bool retireThem) {
    state_->transition = {};
    for (RefPtr<Scene>* slot : {&state_->outgoing, &state_->running}) {
        // The slot is emptied before onExit runs, so code called from there does not find this
        // scene still installed. The local reference keeps the scene alive through cleanup.
        RefPtr<Scene> scene = std::move(*slot);
        slot->reset();
        if (!scene) continue;
        scene->onExit();
        scene->cleanup();
        if (retireThem) retire(scene.get());
    }
}

void Director::end() {
    if (ended_) return;
    dropScenes(true);
    state_->dispatcher.forgetTouches();
    Trace::instance().emit("scene: end");
    // Set before the end handler, so a nested end() from it returns at once.
    ended_ = true;
    if (endHandler_) endHandler_();
}

// --- scenes

void Director::retire(Scene* scene) {
    instance().state_->sceneLeft = true;
    // The retain is balanced by the autorelease, so the scene outlives the caller's own reference
    // until the pool drains.
    scene->retain();
    scene->autorelease();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (state_->running) {
        log("Director: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    // Running a scene after end() brings the frame loop back to life.
    ended_ = false;
    state_->running = scene;
    scene->onEnter();
    traceRunning(scene);
}

// What every replacement does first: a running transition ends, a first scene just runs; false when
// nothing is left to replace (no scene, or the one already running).
bool Director::startReplacing(Scene* scene) {
    if (!scene) return false;
    // Finished before the comparison below, so asking for the incoming scene again just cuts its
    // transition short.
    if (state_->transition.active) finishTransition();
    if (!state_->running) {
        runWithScene(scene);
        return false;
    }
    return scene != state_->running.get();
}

void Director::replaceScene(Scene* scene) {
    if (!startReplacing(scene)) return;
    RefPtr<Scene> old = std::move(state_->running);
    state_->running = scene;
    state_->dispatcher.forgetTouches();
    // Here the old scene exits before the new one enters. A page turn does the reverse: the new
    // scene enters while the old one stays until finishTransition().
    old->onExit();
    old->cleanup();
    retire(old.get());
    scene->onEnter();
    traceRunning(scene);
}

void Director::replaceSceneWithPageTurn(Scene* scene, float duration, bool backwards) {
    if (!startReplacing(scene)) return;
    Trace::instance().emit("scene: replace " + scene->firstLayerClass() + " transition=page-turn duration=" +
                           formatNumber(duration) + " backwards=" + (backwards ? "1" : "0"));
    state_->outgoing = std::move(state_->running);
    state_->running = scene;
    // A transition that starts inside a frame begins counting in the next one.
    state_->transition = {true, backwards, state_->inStep, secondsFromFloat(std::max(0.0f, duration)), 0};
    state_->dispatcher.forgetTouches();
    scene->onEnter();
}

void Director::advanceTransition(double dt) {
    auto& t = state_->transition;
    if (!t.active) return;
    if (t.skipFrame) {
        t.skipFrame = false;
        return;
    }
    // With a duration of 0.5 and steps of 0.25, the second counted frame finishes the transition.
    // A duration of 0 finishes in the first counted frame.
    t.elapsed += dt;
    if (t.elapsed + kEpsilon >= t.duration) finishTransition();
}

void Director::finishTransition() {
    // Cleared before the old scene's onExit, so a scene change requested from there does not
    // finish the same transition twice.
    state_->transition = {};
    RefPtr<Scene> old = std::move(state_->outgoing);
    state_->outgoing.reset();
    if (old) {
        old->onExit();
        old->cleanup();
        retire(old.get());
    }
    if (state_->running) traceRunning(state_->running.get());
}

Scene* Director::getRunningScene() const {
    return state_->running.get();
}

bool Director::isInTransition() const {
    return state_->transition.active;
}

float Director::transitionProgress() const {
    const auto& t = state_->transition;
    if (!t.active) return 0;
    // A zero duration reads as complete, which also avoids dividing by zero.
    if (t.duration <= 0) return 1;
    return static_cast<float>(std::min(1.0, t.elapsed / t.duration));
}

Scene* Director::outgoingScene() const {
    return state_->outgoing.get();
}

bool Director::transitionBackwards() const {
    return state_->transition.backwards;
}

// --- services

Scheduler& Director::getScheduler() {
    return state_->scheduler;
}

ActionManager& Director::getActionManager() {
    return state_->actions;
}

EventDispatcher& Director::getEventDispatcher() {
    return state_->dispatcher;
}

void Director::reset() {
    // Not retired, so this drop raises no scene-left notice for the next step.
    dropScenes(false);
    {
        std::lock_guard<std::mutex> lock(state_->queueMutex);
        state_->queue.clear();
    }
    state_->scheduler.unscheduleAll();
    state_->actions.removeAll();
    state_->dispatcher.removeAll();
    AutoreleasePool::instance().drain();
    // Destructors run by the drain may have left work behind.
    state_->scheduler.unscheduleAll();
    state_->actions.removeAll();
    state_->dispatcher.removeAll();
    frameSize_ = designSize_ = visibleSize_ = kDefaultSize;
    minVisibleWidth_ = maxVisibleWidth_ = 0;
    interval_ = 1.0 / 60;
    animating_ = true;
    ended_ = false;
    displayStats_ = false;
    drawHandler_ = nullptr;
    endHandler_ = nullptr;
}

namespace {

const ResetOnRestart resetDirector(engineResets(), ResetStage::Scenes, "Director",
                                   [] { Director::instance().reset(); });

} // namespace

} // namespace tb
