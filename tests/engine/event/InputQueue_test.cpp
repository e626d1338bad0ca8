/*
 * Pushes raw touch and key events into an InputQueue and checks what reaches listeners on a layer
 * when the queue is delivered to the Director. The fixture's listeners turn each callback into a
 * short text in one list, so a single comparison covers kind, id, position and order. Pushing
 * alone must reach no listener; deliver hands the events on and empties the queue. A second test
 * fills the queue past its limit and checks the drops and the logging.
 */
#include "engine/event/InputQueue.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "tests/support/CoreTestKit.h"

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
        // Cuts the coordinates to whole points, so the expected texts need no decimals.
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
    // Googletest builds a new fixture for each test, so the queue and the list start empty.
    InputQueue queue;
};

TEST_F(InputQueueTest, HoldsEventsUntilDeliveredInOrderWithPixelsMappedToPoints) {
    Director::instance().setFrameSize({1920, 1080}); // two pixels a point, y down
    // Pixel (200, 80) halves to (100, 40), and measured from the bottom of a 540 point view, 40
    // from the top becomes 500. The move to (220, 100) gives 110 and 540 - 50 = 490 in the same
    // way.
    queue.push({Kind::TouchDown, 3, {200, 80}});
    queue.push({Kind::TouchMove, 3, {220, 100}});
    // The key sits between two touch events to show that touches and keys share one order and are
    // not delivered in groups.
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
    // Pixel row 0 is the top edge, which is y 540 in points.
    queue.push({Kind::TouchDown, 1, {0, 0}});
    queue.push({Kind::TouchCancel, 1, {}});
    queue.deliver(Director::instance());
    EXPECT_EQ(events, (std::vector<std::string>{"began 1 0,540", "cancelled 1"}));
}

TEST_F(InputQueueTest, AFullQueueDropsLaterEventsWithOneLogLineUntilAFrameTakesThem) {
    LogCapture::instance().clear();
    // The last ten pushes find the queue full; the ten drops together may log one line, not one
    // each.
    for (size_t i = 0; i < InputQueue::LIMIT + 10; ++i)
        queue.push({Kind::TouchMove, 0, {1, 1}});
    EXPECT_EQ(queue.size(), InputQueue::LIMIT);
    EXPECT_EQ(LogCapture::instance().lines().size(), 1u);
    // Delivery makes room again, so the key pushed next is kept and is the sole event held.
    queue.deliver(Director::instance());
    queue.push({Kind::KeyDown, KeyCode::BACK, {}});
    EXPECT_EQ(queue.size(), 1u);
}

} // namespace
