/*
 * Feeds the scheduler time steps by hand and checks which callbacks fire, in what order and in
 * which frame. An entry is identified by its target's address together with a key, so plain
 * integers can serve as targets. The tests call update() directly except the last, which goes
 * through frames() and a running scene, where the node's own running state decides whether its
 * schedules advance.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/CoreTestKit.h"

using namespace tb;

namespace {
class SchedulerTest : public CoreFixture {
  protected:
    Scheduler& scheduler = Director::instance().getScheduler();
    std::vector<std::string> calls;
    std::function<void(float)> record(std::string name) {
        return [this, name](float) { calls.push_back(name); };
    }
    int a = 0, b = 0; // addresses used as targets
};

TEST_F(SchedulerTest, CallbacksRunInTheOrderTheyWereScheduled) {
    // The key "one" is used for both targets without a clash, and the order is that of scheduling,
    // not grouped by target.
    scheduler.schedule(record("b1"), &b, 0, Scheduler::REPEAT_FOREVER, 0, "one");
    scheduler.schedule(record("a1"), &a, 0, Scheduler::REPEAT_FOREVER, 0, "one");
    scheduler.schedule(record("b2"), &b, 0, Scheduler::REPEAT_FOREVER, 0, "two");
    scheduler.update(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1", "b2"}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthersWhileRunning) {
    scheduler.schedule([&](float) { calls.push_back("self"), scheduler.unschedule("self", &a); }, &a, 0,
                       Scheduler::REPEAT_FOREVER, 0, "self");
    scheduler.schedule(
        [&](float) {
            // The victim would be due later in this same update, so removing it has to take effect
            // at once.
            calls.push_back("killer");
            scheduler.unschedule("victim", &b);
            scheduler.schedule(record("newcomer"), &b, 0, Scheduler::REPEAT_FOREVER, 0, "newcomer");
        },
        &a, 0, 0, 0, "killer");
    scheduler.schedule(record("victim"), &b, 0, Scheduler::REPEAT_FOREVER, 0, "victim");
    scheduler.update(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer"})); // the newcomer waits a frame
    scheduler.update(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer", "newcomer"}));
    EXPECT_FALSE(scheduler.isScheduled("self", &a));
    EXPECT_FALSE(scheduler.isScheduled("killer", &a));
    EXPECT_TRUE(scheduler.isScheduled("newcomer", &b));
}

TEST_F(SchedulerTest, ACallbackMayRescheduleItsOwnKey) {
    int runs = 0;
    // again refers to itself by reference, so it must outlive the updates. Scheduling its key from
    // within works although its one-shot entry is just being run.
    std::function<void(float)> again = [&](float) {
        if (++runs < 3) scheduler.scheduleOnce(again, &a, 0, "k");
    };
    scheduler.scheduleOnce(again, &a, 0, "k");
    for (int i = 0; i < 5; ++i)
        scheduler.update(1.0 / 60);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(scheduler.isScheduled("k", &a));
}

TEST_F(SchedulerTest, IntervalFiresWhenTheTimeIsReachedAndCarriesTheExcess) {
    std::vector<int> fireFrames;
    int frame = 0;
    scheduler.schedule([&](float) { fireFrames.push_back(frame); }, &a, 0.25f, Scheduler::REPEAT_FOREVER, 0,
                       "t");
    for (frame = 1; frame <= 60; ++frame)
        scheduler.update(0.1);
    // 0.25 s in steps of 0.1: fires at 0.3 (excess 0.05), 0.5 (0.05 + 0.2 = 0.25), 0.8, 1.0 ...
    EXPECT_EQ(std::vector<int>(fireFrames.begin(), fireFrames.begin() + 4), (std::vector<int>{3, 5, 8, 10}));
    // Without carrying the excess it would fire at every third frame, 20 times.
    EXPECT_EQ(fireFrames.size(), 24u); // 6 s / 0.25 s
}

TEST_F(SchedulerTest, AtMostOneFirePerFrame) {
    int fires = 0;
    scheduler.schedule([&](float) { ++fires; }, &a, 0.1f, Scheduler::REPEAT_FOREVER, 0, "t");
    // Ten intervals pass in this one step, and still a single call is made.
    scheduler.update(1.0);
    EXPECT_EQ(fires, 1);
    scheduler.update(1.0);
    EXPECT_EQ(fires, 2);
}

TEST_F(SchedulerTest, RepeatAndDelayCountFiresAndWaitFirst) {
    std::vector<int> fireFrames;
    int frame = 0;
    scheduler.schedule([&](float) { fireFrames.push_back(frame); }, &a, 0.5f, 2, 1.0f, "t");
    // Negative frame numbers tell this target's fires from the other's in the shared list.
    scheduler.scheduleOnce([&](float) { fireFrames.push_back(-frame); }, &b, 0.2f, "once");
    for (frame = 1; frame <= 50; ++frame)
        scheduler.update(0.1);
    // once after 0.2 s; then after the 1 s delay, and twice more every 0.5 s: repeat + 1 fires.
    EXPECT_EQ(fireFrames, (std::vector<int>{-2, 10, 15, 20}));
    EXPECT_FALSE(scheduler.isScheduled("t", &a));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimeAndResume) {
    int fires = 0;
    scheduler.schedule([&](float) { ++fires; }, &a, 0.3f, Scheduler::REPEAT_FOREVER, 0, "t");
    scheduler.update(0.2);
    scheduler.pauseTarget(&a);
    // These 10 s pass the paused target by. It resumes with the 0.2 s from before, so 0.1 s more
    // reaches 0.3.
    scheduler.update(10);
    EXPECT_EQ(fires, 0);
    scheduler.resumeTarget(&a);
    scheduler.update(0.1);
    EXPECT_EQ(fires, 1);
}

TEST_F(SchedulerTest, NodeSchedulesRunOnlyWhileTheNodeRuns) {
    Layer* layer = runLayerScene();
    RefPtr<Node> node(Node::create());
    int ticks = 0;
    // Scheduled before the node is in a running tree, it stays paused; the RefPtr keeps the node
    // through these frames without a parent.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    frames(5);
    EXPECT_EQ(ticks, 0);
    layer->addChild(node.get());
    frames(5);
    EXPECT_EQ(ticks, 5);
    node->removeFromParent(); // for good: unscheduled
    EXPECT_FALSE(scheduler.isScheduled("tick", node.get()));
}

} // namespace
