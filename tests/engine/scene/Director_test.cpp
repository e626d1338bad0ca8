// ctest labels: threads
#include "engine/base/Trace.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/CoreTestKit.h"

#include <thread>

using namespace tb;

namespace {
class DirectorTest : public CoreFixture {
  protected:
    Director& director = Director::instance();
    const std::vector<std::string>& trace() { return Trace::instance().lines(); }
    // These outlive the scenes, which may only go in TearDown.
    std::vector<std::string> journal;
    bool firstAlive = false, secondAlive = false;
};

// A layer that clears a flag when destroyed.
class NamedLayer : public Layer {
  public:
    static NamedLayer* create(bool* alive) {
        auto* layer = new NamedLayer(alive);
        layer->autorelease();
        return layer;
    }

  protected:
    // The flag is written in the destructor too, so it must outlive the layer; a local will do
    // only if the layer is destroyed before the test returns.
    explicit NamedLayer(bool* alive) : alive_(alive) { *alive_ = true; }
    ~NamedLayer() override { *alive_ = false; }

  private:
    bool* alive_;
};

// The trace names the first child that is a Layer, even behind a plain node; a scene without one
// is named by its own class, as in "scene: running Scene".
Scene* sceneWith(Node* layer) {
    Scene* scene = Scene::create();
    scene->addChild(Node::create()); // not a layer: skipped by the trace name
    scene->addChild(layer);
    return scene;
}

TEST_F(DirectorTest, FixedHeightPolicyGivesTheVisibleWidthFromTheAspectRatio) {
    struct Case {
        Size frame, visible;
    };
    // The height stays 540 and the width is 540 * frame width / frame height, rounded up: 1366 x
    // 768 gives 960.47, hence 961.
    for (Case c :
         {Case{{2160, 1080}, {1080, 540}}, Case{{2048, 1536}, {720, 540}}, Case{{1920, 1080}, {960, 540}},
          Case{{1366, 768}, {961, 540}}, Case{{1280, 800}, {864, 540}}}) {
        director.setFrameSize(c.frame);
        director.setDesignResolutionSize(960, 540);
        EXPECT_EQ(director.getVisibleSize(), c.visible) << c.frame.width << "x" << c.frame.height;
    }
    EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
}

// Frame pixels count y from the top, design points from the bottom. At 2160 x 1080 one point is
// two pixels, so (1080, 270) becomes x = 1080 / 2 = 540 and y = 540 - 270 / 2 = 405.
TEST_F(DirectorTest, ConvertToGLFlipsYAndScalesToDesignPoints) {
    director.setFrameSize({2160, 1080});
    director.setDesignResolutionSize(960, 540);
    EXPECT_EQ(director.convertToGL({0, 0}), Vec2(0, 540));
    EXPECT_EQ(director.convertToGL({2160, 1080}), Vec2(1080, 0));
    EXPECT_EQ(director.convertToGL({1080, 270}), Vec2(540, 405));
}

TEST_F(DirectorTest, RunAndReplaceTraceTheFirstLayerClassAndReleaseTheOldScene) {
    director.runWithScene(sceneWith(NamedLayer::create(&firstAlive)));
    director.replaceScene(sceneWith(Layer::create()));
    frames(1);
    EXPECT_FALSE(firstAlive);
    director.replaceScene(Scene::create());
    EXPECT_EQ(trace(), (std::vector<std::string>{"scene: running NamedLayer", "scene: running Layer",
                                                 "scene: running Scene"}));
}

TEST_F(DirectorTest, PageTurnKeepsBothScenesForItsDurationThenReleasesTheOldOne) {
    bool oldAlive = false;
    director.runWithScene(sceneWith(NamedLayer::create(&oldAlive)));
    Scene* oldScene = director.getRunningScene();
    oldScene->addChild(ProbeNode::create("old", &journal));
    auto* next = ProbeNode::create("new", &journal);
    Scene* incoming = sceneWith(Layer::create());
    incoming->addChild(next);
    journal.clear();
    director.replaceSceneWithPageTurn(incoming, 0.8f, true);
    EXPECT_EQ(trace().back(), "scene: replace Layer transition=page-turn duration=0.8 backwards=1");
    // The incoming scene enters as the transition starts and the old one exits when it ends, so
    // both are running in between.
    EXPECT_EQ(journal, std::vector<std::string>{"new enter"});
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(director.getRunningScene(), incoming);
    EXPECT_EQ(director.outgoingScene(), oldScene);
    EXPECT_TRUE(director.transitionBackwards());
    // 24 frames of 1/60 s are 0.4 s, half of 0.8; 23 more make 47, one short of the end.
    frames(24);
    EXPECT_NEAR(director.transitionProgress(), 0.5, 1e-6);
    frames(23);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_TRUE(oldAlive);
    frames(1); // 48 frames = 0.8 s
    EXPECT_FALSE(director.isInTransition());
    EXPECT_FALSE(oldAlive);
    EXPECT_EQ(director.outgoingScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"new enter", "old exit"}));
    EXPECT_EQ(trace().back(), "scene: running Layer");
}

TEST_F(DirectorTest, InputIsIgnoredDuringATransitionAndEarlierTouchesGetNoStrayEnd) {
    Layer* first = runLayerScene();
    std::vector<std::string> events;
    auto* listener = TouchListener::create();
    // The comma operator logs the touch and then returns true to claim it, so an end for touch 0
    // would be due had no transition come between.
    listener->onTouchBegan = [&](Touch*, Node*) { return events.push_back("began"), true; };
    listener->onTouchEnded = [&](Touch*, Node*) { events.push_back("ended"); };
    EventDispatcher& input = director.getEventDispatcher();
    input.addEventListenerWithSceneGraphPriority(listener, first);
    input.touchBegan(0, {10, 10});

    Scene* next = Scene::create();
    auto* layer = Layer::create();
    next->addChild(layer);
    auto* keys = KeyListener::create();
    keys->onKeyReleased = [&](int, Node*) { events.push_back("key"); };
    input.addEventListenerWithSceneGraphPriority(keys, layer);
    input.addEventListenerWithSceneGraphPriority(listener->clone(), layer);
    director.replaceSceneWithPageTurn(next, 0.5f, false);
    input.touchEnded(0, {10, 10});
    input.touchBegan(1, {10, 10});
    input.keyReleased(KeyCode::BACK);
    frames(30);
    ASSERT_FALSE(director.isInTransition());
    // Touch 0 began before the transition and touch 1 during it. Neither end is delivered, so the
    // new scene sees no end of a touch it did not see begin.
    input.touchEnded(0, {10, 10});
    input.touchEnded(1, {10, 10});
    EXPECT_EQ(events, std::vector<std::string>{"began"});
    input.keyReleased(KeyCode::BACK);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "key"}));
}

TEST_F(DirectorTest, AReplaceDuringATransitionFinishesItFirst) {
    director.runWithScene(sceneWith(NamedLayer::create(&firstAlive)));
    director.replaceSceneWithPageTurn(sceneWith(NamedLayer::create(&secondAlive)), 0.8f, false);
    frames(10);
    Scene* third = sceneWith(Layer::create());
    // The first transition is only 10 of its 48 frames in. It is completed at once, which is where
    // the second "running NamedLayer" line comes from, and the scene it brought in becomes the
    // outgoing one.
    director.replaceSceneWithPageTurn(third, 0.8f, true);
    frames(1);
    EXPECT_FALSE(firstAlive);
    EXPECT_TRUE(secondAlive); // outgoing now
    EXPECT_EQ(trace(), (std::vector<std::string>{
                           "scene: running NamedLayer",
                           "scene: replace NamedLayer transition=page-turn duration=0.8 backwards=0",
                           "scene: running NamedLayer",
                           "scene: replace Layer transition=page-turn duration=0.8 backwards=1",
                       }));
}

TEST_F(DirectorTest, ATransitionStartedInsideAFrameCountsFromTheNextOne) {
    runLayerScene();
    // The callback runs inside a step, and that frame's time is not counted towards the
    // transition: progress is still 0 after it, and 0.5 s then takes 30 more frames.
    director.getScheduler().scheduleOnce(
        [&](float) { director.replaceSceneWithPageTurn(sceneWith(Layer::create()), 0.5f, false); }, this, 0,
        "go");
    frames(1);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(director.transitionProgress(), 0);
    frames(29);
    EXPECT_TRUE(director.isInTransition());
    frames(1);
    EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorTest, StoppedLoopDoesNothingUntilStarted) {
    runLayerScene();
    int ticks = 0;
    director.getScheduler().schedule([&](float) { ++ticks; }, this, 0, Scheduler::REPEAT_FOREVER, 0, "t");
    director.stopAnimation();
    frames(10);
    EXPECT_EQ(ticks, 0);
    // Ten frames after the restart give ten ticks: the stopped time is not made up.
    director.startAnimation();
    frames(10);
    EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, WorkFromOtherThreadsRunsInTheNextStepInOrder) {
    std::vector<int> done;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            director.runOnGameThread([&done, i] { done.push_back(i); });
    });
    // After the join the three jobs are queued for certain, so an empty done shows that they wait
    // for a step instead of running on the worker.
    worker.join();
    EXPECT_TRUE(done.empty());
    // This job queues another while it runs. The inner one waits for the following step, so work
    // that keeps requeueing itself cannot hold up a frame for good.
    director.runOnGameThread([&] { director.runOnGameThread([&] { done.push_back(99); }); });
    frames(1);
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    frames(1);
    EXPECT_EQ(done.back(), 99);
}

TEST_F(DirectorTest, EndReleasesTheScenesTracesAndCallsTheHandler) {
    bool alive = false, handled = false;
    director.runWithScene(sceneWith(NamedLayer::create(&alive)));
    director.replaceSceneWithPageTurn(Scene::create(), 0.8f, false);
    director.setEndHandler([&] { handled = true; });
    director.end();
    frames(1);
    EXPECT_TRUE(director.hasEnded());
    EXPECT_TRUE(handled);
    EXPECT_FALSE(alive);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(trace().back(), "scene: end");
}

TEST_F(DirectorTest, ResetDropsScenesSchedulesAndSettings) {
    bool alive = false;
    director.runWithScene(sceneWith(NamedLayer::create(&alive)));
    director.setFrameSize({2048, 1536});
    director.getScheduler().schedule([](float) {}, this, 0, Scheduler::REPEAT_FOREVER, 0, "t");
    // No frame runs before the checks, so the release must happen within reset() itself. The 2048
    // x 1536 frame would give a visible width of 720; 960 shows the frame size went back too.
    director.reset();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(director.getScheduler().isScheduled("t", this));
    EXPECT_EQ(director.getVisibleSize(), Size(960, 540));
    EXPECT_EQ(director.getRunningScene(), nullptr);
}

} // namespace

namespace {

TEST_F(DirectorTest, VisibleWidthStaysInItsRangeAndOtherFramesAreLetterboxed) {
    director.setDesignResolutionSize(960, 540);
    director.setVisibleWidthRange(720, 1280);
    struct Case {
        Size frame, visible;
        Vec2 scale, offset;
    };
    // Within 720 to 1280 the frame is filled. 800 x 800 would need 540 points of width and is held
    // at 720: the scale is 800 / 720, the height takes 600 pixels and 100 are left above and
    // below. 3000 x 1000 would be 1620 wide, is held at 1280 and gets its bars at the sides.
    for (Case c :
         {Case{{1920, 1080}, {960, 540}, {2, 2}, {0, 0}}, Case{{2340, 1080}, {1170, 540}, {2, 2}, {0, 0}},
          Case{{1024, 768}, {720, 540}, {1024.f / 720, 768.f / 540}, {0, 0}},
          Case{{800, 800}, {720, 540}, {800.f / 720, 800.f / 720}, {0, 100}},
          Case{{3000, 1000},
               {1280, 540},
               {1000.f / 540, 1000.f / 540},
               {(3000 - 1280 * 1000.f / 540) / 2, 0}}}) {
        director.setFrameSize(c.frame);
        EXPECT_EQ(director.getVisibleSize(), c.visible) << c.frame.width << "x" << c.frame.height;
        ViewTransform view = director.viewFor(c.visible, c.frame);
        EXPECT_NEAR(view.scale.x, c.scale.x, 1e-4) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(view.scale.y, c.scale.y, 1e-4) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(view.offset.x, c.offset.x, 1e-3) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(view.offset.y, c.offset.y, 1e-3) << c.frame.width << "x" << c.frame.height;
    }
    // The bars take no part: the middle of the frame is the middle of the visible area.
    director.setFrameSize({800, 800});
    // (400, 400) lies 300 pixels below the top bar: 300 / (800 / 720) = 270, and 540 - 270 = 270.
    // The bar ends at pixel row 100, so (0, 100) is the top edge, y = 540.
    for (auto [pixel, point] :
         {std::pair{Vec2(400, 400), Vec2(360, 270)}, std::pair{Vec2(0, 100), Vec2(0, 540)}}) {
        EXPECT_NEAR(director.convertToGL(pixel).x, point.x, 1e-3);
        EXPECT_NEAR(director.convertToGL(pixel).y, point.y, 1e-3);
    }
}

TEST_F(DirectorTest, ARunningSceneKeepsItsShapeUntilTheNextSceneIsMade) {
    director.setDesignResolutionSize(960, 540);
    director.setFrameSize({960, 540});
    director.runWithScene(Scene::create());
    director.setFrameSize({1600, 700});
    EXPECT_EQ(director.getVisibleSize(), Size(960, 540)) << "the running screen keeps its layout";
    // Shown whole and centred: 700 / 540 points, no strip on one side.
    ViewTransform view = director.viewFor(director.getRunningScene()->getContentSize(), {1600, 700});
    // 960 x 540 fits 1600 x 700 at the smaller of 1600 / 960 and 700 / 540, about 1.296. It then
    // takes about 1244 pixels of width, leaving about 178 on each side.
    EXPECT_NEAR(view.scale.x, 700.f / 540, 1e-4);
    EXPECT_NEAR(view.offset.x, (1600 - 960 * 700.f / 540) / 2, 1e-3);
    EXPECT_NEAR(director.convertToGL({800, 350}).x, 480, 1e-3);
    EXPECT_NEAR(director.convertToGL({800, 350}).y, 270, 1e-3);

    // Making a scene is what adopts the new frame, even before it runs: 540 * 1600 / 700 = 1234.3,
    // rounded up to 1235.
    Scene* next = Scene::create();
    EXPECT_EQ(next->getContentSize(), Size(1235, 540));
    EXPECT_EQ(director.getVisibleSize(), next->getContentSize());
    director.replaceScene(next);
    view = director.viewFor(next->getContentSize(), {1600, 700});
    // Rounding up must not open a thin bar: with one scale of 1600 / 1235 for both axes, 540
    // points would cover 699.6 of the 700 pixels.
    EXPECT_EQ(view.offset, Vec2(0, 0));
}

} // namespace
