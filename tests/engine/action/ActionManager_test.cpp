/*
 * Checks when actions advance, pause and end, and how long they keep their target alive, even when
 * a callback changes the actions or nodes being stepped. The tests put nodes on the running layer,
 * start actions and move time on with frames(n), sixty to the second, before they read positions,
 * counts and flags. A probe node reports through a bool whether it still exists, which makes a
 * hold kept too long or dropped too early visible.
 */
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "tests/support/CoreTestKit.h"

using namespace tb;

namespace {
class ActionManagerTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        layer = runLayerScene();
    }
    // Not owned here; the running scene holds it.
    Layer* layer = nullptr;
};

TEST_F(ActionManagerTest, RunningActionKeepsItsTargetAliveUntilItEnds) {
    bool alive = false;
    auto* node = ProbeNode::create("n", nullptr, &alive);
    layer->addChild(node);
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    node->removeFromParentAndCleanup(false); // leaves without cleanup: the action holds it
    frames(1);
    EXPECT_TRUE(alive);
    layer->addChild(node);
    // 30 frames are the full 0.5 s, so the action ends and gives up its hold.
    frames(30);
    EXPECT_TRUE(alive); // the layer owns it
    node->removeFromParent();
    frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(ActionManagerTest, ActionsOfNodesOutsideTheRunningTreeArePausedUntilTheyEnter) {
    auto* node = Node::create();
    // 60 points in 1 s is one point a frame, so the position counts the frames in which the action
    // really ran.
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    layer->addChild(node);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // Keeps the node for the time without a parent. It is released only after the layer has taken
    // it back.
    node->retain();
    node->removeFromParentAndCleanup(false); // onExit pauses
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    layer->addChild(node);
    node->release();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, AnActionStartedFromACallbackFirstAdvancesInTheNextFrame) {
    auto* node = Node::create();
    layer->addChild(node);
    // The move lasts 1/6 s, or ten frames. It is added while the first frame is being stepped and
    // must not get a share of it, so it ends after exactly ten more.
    node->runAction(CallFunc::create([node] { node->runAction(MoveBy::create(1.0f / 6, {10, 0})); }));
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(10);
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionManagerTest, CallbacksMayStopOtherActionsAndRemoveNodes) {
    bool aliveA = false, aliveB = false;
    auto* a = ProbeNode::create("a", nullptr, &aliveA);
    auto* b = ProbeNode::create("b", nullptr, &aliveB);
    layer->addChild(a);
    layer->addChild(b);
    // Started on a after the sequence, so the callback stops an action that is still to be stepped
    // in the same frame.
    auto* later = MoveBy::create(1, {100, 0});
    // a's callback removes b (whose actions come after it in the same frame) and then a itself.
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       b->removeFromParent();
                                       a->stopAction(later);
                                       // Removes the target of the sequence that is running this
                                       // callback, while a MoveBy is still to come in it.
                                       a->removeFromParent();
                                   }),
                                   MoveBy::create(1, {1, 0})}));
    a->runAction(later);
    b->runAction(MoveBy::create(1, {1, 0}));
    // The delay of 0.1 s is over after about six frames, so ten include the callback.
    frames(10);
    EXPECT_FALSE(aliveA);
    EXPECT_FALSE(aliveB);
    // Further frames would step any entry left behind for the destroyed nodes.
    frames(5);
}

TEST_F(ActionManagerTest, ACallbackMayStopTheActionThatRunsIt) {
    auto* node = Node::create();
    layer->addChild(node);
    int after = 0;
    // The first step stops its own sequence, so the second must not run, even though no time lies
    // between them.
    node->runAction(Sequence::create(
        {CallFuncN::create([](Node* n) { n->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackMayReplaceTheSceneThatHoldsIt) {
    bool alive = false;
    auto* node = ProbeNode::create("n", nullptr, &alive);
    layer->addChild(node);
    node->runAction(Sequence::create({CallFunc::create([] {
                                          Scene* next = Scene::create();
                                          next->addChild(Layer::create());
                                          Director::instance().replaceScene(next);
                                      }),
                                      MoveBy::create(1, {1, 0})}));
    // By the second frame the old scene must be gone together with the node whose callback
    // replaced it.
    frames(2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Trace::instance().lines().back(), "scene: running Layer");
}

TEST_F(ActionManagerTest, AnActionRunsOnOneTargetAtATime) {
    auto* a = Node::create();
    auto* b = Node::create();
    layer->addChild(a);
    layer->addChild(b);
    // The test's own reference keeps the action for its second run, after the manager has let go
    // of it.
    RefPtr<MoveBy> move(MoveBy::create(0.5f, {10, 0}));
    a->runAction(move.get());
    // Refused while the action still runs on a: b gets nothing, and a's move goes on undisturbed.
    b->runAction(move.get());
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    frames(30);
    EXPECT_EQ(a->getPositionX(), 10);
    b->runAction(move.get()); // finished: free to run again
    frames(30);
    EXPECT_EQ(b->getPositionX(), 10);
}

TEST_F(ActionManagerTest, CountsAndRemovesPerTarget) {
    ActionManager& manager = Director::instance().getActionManager();
    auto* a = Node::create();
    auto* b = Node::create();
    layer->addChild(a);
    layer->addChild(b);
    a->runAction(DelayTime::create(1));
    a->runAction(DelayTime::create(2));
    b->runAction(DelayTime::create(1));
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(a), 2u);
    // Takes both delays off a at once and leaves b's alone.
    manager.removeAllActionsFromTarget(a);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(a), 0u);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(b), 1u);
    // 60 frames are b's whole delay of 1 s; a finished action leaves the count by itself.
    frames(60);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(b), 0u);
}

} // namespace
