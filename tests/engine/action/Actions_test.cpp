/*
 * Drives actions on a real node inside a running scene and checks what the node looks like after a
 * known number of frames. The fixture puts one node into the layer of that scene; a test hands it
 * actions and advances time through frames(), so every duration becomes a frame count, such as 0.5
 * s as 30 frames. End values are compared exactly and values reached midway with a tolerance.
 * Callbacks note the frame or the order in which an action reached its turn.
 */
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "tests/support/CoreTestKit.h"

#include <cmath>
#include <limits>

using namespace tb;

namespace {
class ActionsTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        layer = runLayerScene();
        node = Node::create();
        layer->addChild(node);
    }
    // Frames of 1/60 s until the node has no action left; returns how many ran (capped).
    int framesUntilIdle(int cap = 100000) {
        // The cap turns an action that never ends into a failed expectation instead of a hanging
        // test; such a run returns cap itself.
        int n = 0;
        while (node->getNumberOfRunningActions() > 0 && n < cap) {
            frames(1);
            ++n;
        }
        return n;
    }
    Layer* layer = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsTest, IntervalActionsLandExactlyOnTheirEndValues) {
    // Decimals like 3.3 and 101.7 have no exact float form, so computing start + (end - start)
    // could miss the target by a rounding. The exact comparisons below would show that.
    node->setPosition(3.3f, -7.1f);
    node->setScale(0.7f);
    node->setRotation(12.5f);
    node->setOpacity(10);
    node->runAction(Spawn::create({MoveTo::create(0.3f, {101.7f, 33.3f}), ScaleTo::create(0.3f, 1.3f, 0.9f),
                                   RotateBy::create(0.3f, -47.3f), FadeTo::create(0.3f, 201)}));
    // 0.3 s at 60 frames per second is 18 frames, and all four actions of the spawn share that
    // length.
    EXPECT_EQ(framesUntilIdle(), 18);
    EXPECT_EQ(node->getPosition(), Vec2(101.7f, 33.3f));
    EXPECT_EQ(node->getScaleX(), 1.3f);
    EXPECT_EQ(node->getScaleY(), 0.9f);
    EXPECT_EQ(node->getRotation(), 12.5f + -47.3f);
    EXPECT_EQ(node->getOpacity(), 201);
}

TEST_F(ActionsTest, IntervalActionsInterpolateFromTheValueAtStart) {
    node->setPosition(10, 0);
    node->setOpacity(0);
    node->runAction(MoveBy::create(1, {60, 30}));
    node->runAction(FadeTo::create(1, 255));
    node->runAction(RotateTo::create(1, 90));
    // 15 / 60 s gives a progress of 0.25, so x is 10 + 60 * 0.25 = 25, and the rotation is 90 *
    // 0.25 = 22.5.
    frames(15); // a quarter
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 7.5, 1e-3);
    EXPECT_EQ(node->getOpacity(), 64); // 63.75 rounded
    EXPECT_NEAR(node->getRotation(), 22.5, 1e-3);
}

TEST_F(ActionsTest, LeftoverTimeIsCarriedSoEightStepsEndAtTheirSum) {
    // 8 x 0.19 s = 1.52 s is first reached in frame 92 (frame 91 is at 1.5167 s); without the carry
    // each step would take 12 frames and the whole 96.
    std::function<FiniteTimeAction*()> eightSteps = [] {
        std::vector<FiniteTimeAction*> steps;
        // The last step has i = 7, which is odd, so this chain ends at scale 1.0 just like
        // eightRounds, and one final check serves both.
        for (int i = 0; i < 8; ++i)
            steps.push_back(ScaleTo::create(0.19f, i % 2 ? 1.0f : 1.2f));
        return Sequence::create(steps);
    };
    std::function<FiniteTimeAction*()> eightRounds = [] {
        return Repeat::create(ScaleTo::create(0.19f, 1), 8);
    };
    for (const auto& make : {eightSteps, eightRounds}) {
        int ended = -1, frame = 0;
        // Starting from 2 makes sure the final scale of 1 was reached by the actions and not left
        // over from the previous round.
        node->setScale(2);
        node->runAction(Sequence::create({make(), CallFunc::create([&] { ended = frame; })}));
        while (frame < 200 && ended < 0) {
            // Counted before the frame runs, so the callback stores the number of the frame it is
            // called in.
            ++frame;
            frames(1);
        }
        EXPECT_EQ(ended, 92);
        EXPECT_EQ(node->getScaleX(), 1.0f);
    }
}

TEST_F(ActionsTest, SequenceRunsInstantActionsInTheFrameTheirTurnComes) {
    std::vector<std::string> calls;
    node->runAction(
        Sequence::create({CallFunc::create([&] { calls.push_back("a"); }), DelayTime::create(0.5f),
                          CallFuncN::create([&](Node* n) { calls.push_back(n == node ? "b" : "?"); }),
                          CallFunc::create([&] { calls.push_back("c"); })}));
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // Together with the frame above this makes 30 frames. The delay ends in the last of them, and
    // both callbacks behind it must run in that same frame.
    frames(29); // exactly 0.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ZeroDurationActionJumpsToTheEndOnFirstAdvance) {
    node->runAction(MoveTo::create(0, {5, 6}));
    // Starting an action does not move the node yet; the change comes with the first advance.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
    auto* spawn =
        Spawn::create({MoveBy::create(0.25f, {10, 0}), DelayTime::create(1), RotateBy::create(0.5f, 30)});
    // The longest of 0.25, 1 and 0.5 s decides.
    EXPECT_DOUBLE_EQ(spawn->getDuration(), 1.0);
    int done = -1, frame = 0;
    node->runAction(Sequence::create({spawn, CallFunc::create([&] { done = frame; })}));
    while (frame < 100 && done < 0) {
        ++frame;
        frames(1);
    }
    EXPECT_EQ(done, 60);
    // The move ended after 15 frames and the rotation after 30; both must hold their end values
    // until the spawn is over.
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getRotation(), 30);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    struct Case {
        unsigned times;
        int expectedCalls;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        int calls = 0;
        node->runAction(Repeat::create(
            Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), c.times));
        framesUntilIdle();
        // One round takes 6 frames, so these 30 would leave room for five surplus rounds to show
        // up in the count.
        frames(30);
        EXPECT_EQ(calls, c.expectedCalls) << c.times;
    }
}

TEST_F(ActionsTest, RepeatWithTheLargestCountRunsUntilStopped) {
    auto* repeat = Repeat::create(MoveBy::create(0.5f, {1, 0}), std::numeric_limits<unsigned>::max());
    EXPECT_DOUBLE_EQ(repeat->getDuration(), 0.5 * 4294967295.0);
    node->runAction(repeat);
    // 10 s hold 20 rounds of 0.5 s, each moving x by 1.
    frames(60 * 10);
    EXPECT_FALSE(repeat->isDone());
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    node->stopAction(repeat);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Another second without movement shows that stopping took effect for good.
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingAndRunsAnInstantActionOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    frames(90);
    // A round of an instant action takes no time, so without the limit of one per frame the repeat
    // could spin endlessly inside a single frame.
    EXPECT_EQ(calls, 90);
    EXPECT_NEAR(node->getRotation(), 270, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionsTest, BezierGoesThroughTheCubicAndEndsOnItsEndPoint) {
    node->setPosition(0, 0);
    BezierConfig config{{0, 100}, {100, 100}, {100, 0}};
    node->runAction(BezierTo::create(1, config));
    frames(30);
    // B(0.5) = 0.375 * (c1 + c2) + 0.125 * end
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // The curve starts at 0, so y = 0.375 * (100 + 100) + 0.125 * 0 = 75.
    EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
