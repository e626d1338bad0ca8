#pragma once
// The director: frame size and design resolution, the running scene, scene replacement through the
// page-turn transition, and one frame of the whole engine in step(dt).
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <memory>

namespace tb {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

// Where design points land in the frame: pixel = offset + (x, visibleHeight - y) * scale.
struct ViewTransform {
    Vec2 scale{1, 1};
    Vec2 offset;
    float visibleHeight = 0;
    Vec2 toPixels(Vec2 point) const;
    Vec2 toPoints(Vec2 pixel) const;
};

class Director {
  public:
    static Director& instance();

    // --- view
    // Behind the scenes, and the bars beside a letterboxed one: dark, but not black, so an uncovered
    // strip is told apart from a bar.
    static constexpr Color3B BACKGROUND{24, 26, 38};
    // A new frame size applies to the visible size at once while no scene runs; with a scene running
    // it applies when the next scene is made (a scene lays out for one shape), and until then the
    // running scene is shown scaled to fit the frame, centred.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    // Fixed-height policy: visible height = design height, visible width = ceil(fw * dh / fh), kept
    // within the visible width range; a frame outside the range shows the nearest shape letterboxed.
    void setDesignResolutionSize(float width, float height);
    void setVisibleWidthRange(float minWidth, float maxWidth);
    // The size screens lay out for: the running scene's, or the next one's while a scene is made.
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Called by every new scene: the visible size for the current frame, from now on.
    Size layOutNewScene();
    // How a scene laid out for `visible` is drawn into `pixels` (the frame): stretched onto them when
    // they give that visible size themselves, otherwise scaled to fit and centred.
    ViewTransform viewFor(Size visible, Size pixels) const;
    // Screen pixels (origin top-left, y down) to design points (origin bottom-left, y up), through
    // the running scene's view.
    Vec2 convertToGL(Vec2 pixel) const;
    void setDisplayStats(bool on) { displayStats_ = on; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // --- frame loop
    // One frame: scheduler and actions, queued main-thread work (HTTP responses), transition,
    // rendering when a renderer is attached, then the autorelease pool drains. Does nothing while
    // the loop is stopped.
    void step(double dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the engine: the running scene is released, "scene: end" is traced and the end handler
    // (the platform's quit) runs.
    void end();
    bool hasEnded() const { return ended_; }
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    // --- scenes
    // A scene that leaves (replaced, or at end) gets onExit and cleanup at once and is released when
    // the frame's autorelease pool drains, so the handler that switched scenes may finish inside it.
    // A replace requested during a transition first finishes that transition.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Page-turn transition: the new scene enters at once, both scenes exist during it, input is
    // ignored and touches claimed before are forgotten; the old scene leaves after it. backwards
    // turns the page the other way. Started inside a frame, it counts from the next frame.
    void replaceSceneWithPageTurn(Scene* scene, float duration, bool backwards);
    Scene* getRunningScene() const; // during a transition: the incoming scene
    bool isInTransition() const;
    // Transition progress 0..1 and the outgoing scene, for the renderer.
    float transitionProgress() const;
    Scene* outgoingScene() const;
    bool transitionBackwards() const;

    // --- services
    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher();
    // Called by step() after the updates, when set: the platform draws the frame there.
    void setDrawHandler(std::function<void()> handler) { drawHandler_ = std::move(handler); }
    // Called at the end of a step in which a scene has left and been released (the engine trims its
    // caches there). Kept by reset().
    void setSceneLeftHandler(std::function<void()> handler) { sceneLeftHandler_ = std::move(handler); }
    // Work handed to the game thread (thread-safe); runs inside the next step.
    void runOnGameThread(std::function<void()> work);

    // Drops every scene, schedule, action, listener and queued work and restores the defaults; the
    // state of a fresh process (tests). The trace and the log capture are left as they are.
    void reset();

  private:
    Director();
    ~Director();
    void updateVisibleSize();
    Size visibleSizeForFrame() const;
    float fixedHeightWidth(Size pixels) const;
    void advanceTransition(double dt);
    void finishTransition();
    bool startReplacing(Scene* scene);
    void runQueuedWork();
    // Hands a scene that leaves for good to the autorelease pool: the handler that asked for the switch
    // may still be running inside it.
    static void retire(Scene* scene);
    void dropScenes(bool retireThem);

    struct State;
    std::unique_ptr<State> state_;
    Size frameSize_{960, 540}, designSize_{960, 540}, visibleSize_{960, 540};
    float minVisibleWidth_ = 0, maxVisibleWidth_ = 0; // 0: no limit
    double interval_ = 1.0 / 60;
    bool animating_ = true, ended_ = false, displayStats_ = false;
    std::function<void()> drawHandler_;
    std::function<void()> sceneLeftHandler_;
    std::function<void()> endHandler_;
};

} // namespace tb
