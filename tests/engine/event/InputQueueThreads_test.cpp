// ctest labels: threads
// The input queue filled from another thread (a host's UI thread) while frames run.
#include "engine/event/InputQueue.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "tests/support/CoreTestKit.h"

#include <atomic>
#include <thread>

using namespace tb;
using Kind = InputQueue::Kind;

namespace {

class InputQueueThreadsTest : public CoreFixture {};

TEST_F(InputQueueThreadsTest, EventsFromAnotherThreadArriveWholeAndInOrder) {
    Layer* layer = runLayerScene();
    // The listeners run inside deliver, which this thread calls, so the vector and the counters
    // need no lock; the ui thread touches only queue and done.
    std::vector<int> moves;
    int began = 0, ended = 0;
    auto* touches = TouchListener::create();
    touches->onTouchBegan = [&](Touch*, Node*) {
        ++began;
        return true;
    };
    touches->onTouchMoved = [&](Touch* t, Node*) { moves.push_back(int(t->location.x)); };
    touches->onTouchEnded = [&](Touch*, Node*) { ++ended; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, layer);

    constexpr int MOVES = 600;
    InputQueue queue;
    std::atomic<bool> done{false};
    std::thread ui([&] {
        queue.push({Kind::TouchDown, 0, {0, 10}});
        for (int x = 1; x <= MOVES; ++x) {
            queue.push({Kind::TouchMove, 0, {float(x), 10}});
            // Yields after each 50 moves, 12 times in all, so that deliveries can fall between the
            // pushes.
            if (x % 50 == 0) std::this_thread::yield();
        }
        queue.push({Kind::TouchUp, 0, {float(MOVES), 10}});
        done = true;
    });
    // done is read before the size and is set after the last push, so done with an empty queue
    // means nothing more can come.
    for (int frame = 0; frame < 100000 && (!done || queue.size() > 0); ++frame) {
        queue.deliver(Director::instance());
        Director::instance().step(1.0 / 60);
    }
    // Joined before the drain: the loop above may stop at its frame cap while the thread still
    // pushes.
    ui.join();
    // What is left, a frame's budget at a time.
    while (queue.size() > 0)
        queue.deliver(Director::instance());

    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    // An ASSERT, since the loop below indexes up to 599. The moves started at x 1, so entry i
    // holds i + 1.
    ASSERT_EQ(moves.size(), size_t(MOVES));
    for (int i = 0; i < MOVES; ++i)
        ASSERT_EQ(moves[size_t(i)], i + 1);
}

} // namespace
