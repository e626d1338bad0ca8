/*
 * Checks that pushed input waits in the queue until deliver hands it to the director's listeners,
 * in order and with pixels turned into points. The fixture's listeners write each event as a line
 * of text, and the tests compare those lines with what they pushed. Touches and keys share one
 * queue, so their order relative to each other is checked too. Further tests fill the queue past
 * its limit and spread a burst over several deliveries.
 */
#include "engine/event/InputQueue.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "tests/support/CoreTestKit.h"

#include <algorithm>

using namespace tb;
using Kind = InputQueue::Kind;

namespace {

// A layer whose listeners write each touch ("began 1 100,500") and key ("pressed 6") they get.
class InputQueueTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Layer* layer = runLayerScene();
        auto* touches = TouchListener::create();
        // The listeners capture this helper by copy because they outlive SetUp, whose local it is.
        // Coordinates are cut to whole numbers.
        auto at = [](const char* phase, Touch* t) {
            return std::string(phase) + " " + std::to_string(t->id) + " " +
                   std::to_string(int(t->location.x)) + "," + std::to_string(int(t->location.y));
        };
        touches->onTouchBegan = [this, at](Touch* t, Node*) {
            events.push_back(at("began", t));
            return true;
        };
        touches->onTouchMoved = [this, at](Touch* t, Node*) { events.push_back(at("moved", t)); };
        touches->onTouchEnded = [this, at](Touch* t, Node*) { events.push_back(at("ended", t)); };
        // Writes no position, since the cancel event is pushed without one.
        touches->onTouchCancelled = [this](Touch* t, Node*) {
            events.push_back("cancelled " + std::to_string(t->id));
        };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = KeyListener::create();
        keys->onKeyPressed = [this](int code, Node*) { events.push_back("pressed " + std::to_string(code)); };
        keys->onKeyReleased = [this](int code, Node*) {
            events.push_back("released " + std::to_string(code));
        };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
        frames(1);
    }

    std::vector<std::string> events;
    InputQueue queue;
};

TEST_F(InputQueueTest, HoldsEventsUntilDeliveredInOrderWithPixelsMappedToPoints) {
    // The design is 540 points high with y up, so pixel (200, 80) becomes x 200 / 2 = 100 and y
    // 540 - 80 / 2 = 500.
    Director::instance().setFrameSize({1920, 1080}); // two pixels a point, y down
    queue.push({Kind::TouchDown, 3, {200, 80}});
    queue.push({Kind::TouchMove, 3, {220, 100}});
    queue.push({Kind::KeyDown, KeyCode::BACK, {}});
    queue.push({Kind::TouchUp, 3, {240, 120}});
    queue.push({Kind::KeyUp, KeyCode::BACK, {}});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(queue.size(), 5u);

    queue.deliver(Director::instance());
    EXPECT_EQ(events, (std::vector<std::string>{"began 3 100,500", "moved 3 110,490", "pressed 6",
                                                "ended 3 120,480", "released 6"}));
    EXPECT_EQ(queue.size(), 0u);

    events.clear();
    queue.push({Kind::TouchDown, 1, {0, 0}});
    queue.push({Kind::TouchCancel, 1, {}});
    queue.deliver(Director::instance());
    EXPECT_EQ(events, (std::vector<std::string>{"began 1 0,540", "cancelled 1"}));
}

TEST_F(InputQueueTest, AFullQueueDropsLaterEventsWithOneLogLineUntilAFrameTakesThem) {
    LogCapture::instance().clear();
    // The last 10 pushes find the queue full and are dropped, yet together they log one line.
    for (size_t i = 0; i < InputQueue::LIMIT + 10; ++i)
        queue.push({Kind::TouchMove, 0, {1, 1}});
    EXPECT_EQ(queue.size(), InputQueue::LIMIT);
    EXPECT_EQ(LogCapture::instance().lines().size(), 1u);
    // These deliveries have to empty the queue, as the size checked below counts just the key
    // pushed after them.
    for (size_t frame = 0; frame < InputQueue::LIMIT / InputQueue::FRAME_BUDGET; ++frame)
        queue.deliver(Director::instance());
    queue.push({Kind::KeyDown, KeyCode::BACK, {}});
    EXPECT_EQ(queue.size(), 1u);
}

// A burst of taps within the cap is spread over frames, a budget a frame, and every one of them
// arrives, in order, touches and keys alike.
TEST_F(InputQueueTest, ABurstIsDeliveredABudgetAFrameAndNothingIsLost) {
    constexpr int TAPS = InputQueue::LIMIT / 2 - 1; // and one key: within the cap
    for (int i = 0; i < TAPS; ++i) {
        queue.push({Kind::TouchDown, 0, {float(i % 500), 10}});
        queue.push({Kind::TouchUp, 0, {float(i % 500), 10}});
    }
    queue.push({Kind::KeyUp, KeyCode::BACK, {}});
    std::vector<size_t> perFrame;
    // Ends only if each delivery takes something from the queue; the growth of events tells how
    // many it took.
    while (queue.size() > 0) {
        const size_t before = events.size();
        queue.deliver(Director::instance());
        perFrame.push_back(events.size() - before);
    }
    ASSERT_EQ(events.size(), size_t(2 * TAPS + 1));
    EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), InputQueue::FRAME_BUDGET);
    // Division rounded up, as the last delivery may be a partial one: 9 events at a budget of 4
    // would take (9 + 3) / 4 = 3.
    EXPECT_EQ(perFrame.size(), (2 * TAPS + 1 + InputQueue::FRAME_BUDGET - 1) / InputQueue::FRAME_BUDGET);
    for (int i = 0; i < TAPS; ++i) {
        const std::string x = std::to_string(i % 500);
        ASSERT_EQ(events[size_t(2 * i)], "began 0 " + x + ",530") << i;
        ASSERT_EQ(events[size_t(2 * i + 1)], "ended 0 " + x + ",530") << i;
    }
    EXPECT_EQ(events.back(), "released 6");
}

} // namespace
