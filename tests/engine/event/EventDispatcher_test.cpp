/*
 * Sends hand-made touches and keys through the Director's event dispatcher and checks which
 * listeners are called, and in what order. Listeners hang on nodes of a running scene, and most
 * callbacks append a short text to one shared list that the test compares as a whole. A touch is
 * offered from the topmost drawn node downwards; the answer to its beginning decides who gets the
 * later phases, and a swallowing claim ends the search. Keys are not claimed and go to each active
 * listener. The later tests change listeners and nodes while a dispatch or a touch is under way.
 */
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "tests/support/CoreTestKit.h"

using namespace tb;

namespace {
class EventDispatcherTest : public CoreFixture {
  protected:
    void SetUp() override {
        // The base fixture has to be set up before a scene can be run on it. Nodes added to this
        // layer belong to the running scene, which their listeners need to be active.
        CoreFixture::SetUp();
        layer = runLayerScene();
    }

    // A node under parent (the layer by default) with a touch listener that logs "NAME PHASE".
    TouchListener* touchNode(const std::string& name, bool claims, bool swallows, int z = 0,
                             Node* parent = nullptr) {
        auto* node = Node::create();
        node->setName(name);
        (parent ? parent : layer)->addChild(node, z);
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallows);
        // Name and answer are captured by value, because the callback runs long after this
        // function has returned.
        l->onTouchBegan = [this, name, claims](Touch*, Node*) {
            events.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Node*) { events.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Node*) { events.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Node*) { events.push_back(name + " cancelled"); };
        input.addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // The name only labels the logged events; unlike in touchNode, the node itself is not named.
    KeyListener* keyNode(const std::string& name, Node* parent, int z = 0) {
        auto* node = Node::create();
        parent->addChild(node, z);
        auto* l = KeyListener::create();
        l->onKeyPressed = [this, name](int code, Node*) {
            events.push_back(name + " pressed " + std::to_string(code));
        };
        l->onKeyReleased = [this, name](int code, Node*) {
            events.push_back(name + " released " + std::to_string(code));
        };
        input.addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    void tap(int id = 0) {
        input.touchBegan(id, {5, 5});
        input.touchMoved(id, {6, 6});
        input.touchEnded(id, {6, 6});
    }

    using Events = std::vector<std::string>;
    // Bound when the fixture is constructed, before SetUp runs, so it relies on the Director
    // keeping the same dispatcher throughout.
    EventDispatcher& input = Director::instance().getEventDispatcher();
    Layer* layer = nullptr;
    Events events;
};

TEST_F(EventDispatcherTest, TopMostDrawnNodeGetsTheTouchFirstAndASwallowingClaimStopsIt) {
    touchNode("bottom", true, true, -1);
    touchNode("early", true, true, 2);
    touchNode("late", true, true, 2); // same z, arrived later: drawn above "early"
    tap();
    EXPECT_EQ(events, (Events{"late began", "late moved", "late ended"}));
}

TEST_F(EventDispatcherTest, TreeOrderDecidesBetweenParentsAndChildren) {
    auto* parent = Node::create();
    layer->addChild(parent, 5);
    touchNode("parent-listener", false, false, 0, parent);
    Node* holder = parent->getChildren()[0];
    // A child with negative z is drawn before its parent and so comes after it in touch order; one
    // with positive z comes before it. Both stay ahead of "sibling", since z is compared among
    // siblings only and the whole subtree at 5 lies above the node at 4.
    touchNode("below-parent", false, false, -1, holder);
    touchNode("above-parent", false, false, 1, holder);
    touchNode("sibling", false, false, 4); // under parent's subtree (z 4 < 5)
    input.touchBegan(0, {0, 0});
    EXPECT_EQ(events,
              (Events{"above-parent began", "parent-listener began", "below-parent began", "sibling began"}));
}

TEST_F(EventDispatcherTest, NonSwallowingClaimsLetLaterListenersClaimToo) {
    touchNode("bottom", true, false, 0);
    touchNode("middle", false, false, 1);
    touchNode("top", true, false, 2);
    // "middle" declines the touch, so it sees the beginning but no move or end. The other two both
    // claim it and both follow it to its end, still topmost first.
    tap();
    EXPECT_EQ(events, (Events{"top began", "middle began", "bottom began", "top moved", "bottom moved",
                              "top ended", "bottom ended"}));
}

TEST_F(EventDispatcherTest, TouchesAreTrackedPerIdAndCancelGoesToTheClaimer) {
    touchNode("a", true, true, 0);
    input.touchBegan(1, {0, 0});
    input.touchBegan(2, {0, 0});
    // One listener holds two touches at once; cancelling the first must leave the second claimed,
    // so its end still arrives.
    input.touchCancelled(1);
    input.touchEnded(2, {1, 1});
    input.touchEnded(1, {1, 1}); // already over
    input.touchMoved(3, {1, 1}); // never began
    EXPECT_EQ(events, (Events{"a began", "a began", "a cancelled", "a ended"}));
}

TEST_F(EventDispatcherTest, TouchCarriesLocationsAndTheTarget) {
    auto* l = touchNode("a", true, true);
    Node* node = l->getNode();
    std::vector<Vec2> seen;
    // Replaces the callbacks of a listener that is already registered; the dispatcher uses the
    // ones set at the time of the touch.
    l->onTouchBegan = [&](Touch* t, Node* target) {
        EXPECT_EQ(target, node);
        return seen.push_back(t->getLocation()), true;
    };
    l->onTouchEnded = [&](Touch* t, Node*) {
        // At the end the touch is at {5, 6}, its previous place is the move's {3, 4}, and the
        // start stays {1, 2}.
        seen.insert(seen.end(), {t->location, t->previousLocation, t->startLocation});
    };
    input.touchBegan(0, {1, 2});
    input.touchMoved(0, {3, 4});
    input.touchEnded(0, {5, 6});
    EXPECT_EQ(seen, (std::vector<Vec2>{{1, 2}, {5, 6}, {3, 4}, {1, 2}}));
}

TEST_F(EventDispatcherTest, ListenersOutsideTheRunningSceneOrDisabledGetNothing) {
    touchNode("disabled", true, true, 3)->setEnabled(false);
    // Nothing else holds a node without a parent, so the RefPtr keeps it alive until it joins the
    // layer; the scene that is never run is held the same way.
    RefPtr<Node> detached(Node::create());
    auto* l = TouchListener::create();
    l->onTouchBegan = [this](Touch*, Node*) { return events.push_back("detached began"), true; };
    input.addEventListenerWithSceneGraphPriority(l, detached.get());
    Scene* other = Scene::create();
    RefPtr<Scene> keep(other);
    keyNode("other scene", other);
    keyNode("running", layer);
    tap();
    input.keyReleased(KeyCode::BACK);
    EXPECT_EQ(events, (Events{"running released 6"}));
    // The listener was registered while its node was outside the scene and needs no second
    // registration. It has no callbacks for moves and ends, so the beginning stays the last event
    // of the tap.
    layer->addChild(detached.get()); // joins the running scene: active now
    tap();
    EXPECT_EQ(events.back(), "detached began");
}

TEST_F(EventDispatcherTest, EveryKeyListenerGetsTheKeyTopMostFirst) {
    keyNode("menu", layer, 0);
    auto* popup = Layer::create();
    layer->addChild(popup, 10);
    keyNode("popup", popup);
    // The popup's listener comes first because its layer has z 10, but it cannot keep the key from
    // the menu below.
    input.keyPressed(KeyCode::BACK);
    input.keyReleased(KeyCode::BACK);
    EXPECT_EQ(events, (Events{"popup pressed 6", "menu pressed 6", "popup released 6", "menu released 6"}));
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringDispatchAreNotCalledAfterwards) {
    Node* lower = keyNode("lower", layer, 0)->getNode();
    auto* upper = keyNode("upper", layer, 1);
    upper->onKeyReleased = [&](int, Node*) {
        events.push_back("upper released");
        // The callback runs again for the second key. Clearing the pointer keeps it from touching
        // the removed node and from adding another listener.
        if (!lower) return;
        lower->removeFromParent(); // leaves for good: its listener goes with it
        lower = nullptr;
        keyNode("added", layer, 2);
    };
    input.keyReleased(KeyCode::BACK);
    // Neither change shows in the running dispatch: the removed listener is skipped and the added
    // one waits. From the next key on, "added" comes first because its node has z 2.
    EXPECT_EQ(events, (Events{"upper released"}));
    input.keyReleased(1);
    EXPECT_EQ(events, (Events{"upper released", "added released 1", "upper released"}));
}

TEST_F(EventDispatcherTest, ClaimerRemovedMidTouchGetsNoLaterPhases) {
    auto* l = touchNode("a", true, true);
    input.touchBegan(0, {0, 0});
    // Removing the listener also drops its claim, so the end of the touch finds nobody to call.
    input.removeEventListener(l);
    input.touchEnded(0, {0, 0});
    EXPECT_EQ(events, (Events{"a began"}));
}

TEST_F(EventDispatcherTest, CloneCopiesCallbacksAndSwallowingForAnotherNode) {
    auto* original = touchNode("shared", true, true, 0);
    auto* second = Node::create();
    layer->addChild(second, 1);
    TouchListener* copy = original->clone();
    EXPECT_TRUE(copy->isSwallowTouches());
    EXPECT_EQ(copy->getNode(), nullptr);
    std::vector<Node*> targets;
    // The old callback is copied into the lambda before the assignment replaces it, so the wrapper
    // can call it without calling itself.
    copy->onTouchBegan = [&, began = copy->onTouchBegan](Touch* t, Node* target) {
        targets.push_back(target);
        return began(t, target);
    };
    input.addEventListenerWithSceneGraphPriority(copy, second);
    input.addEventListenerWithSceneGraphPriority(original, second); // already attached: ignored
    input.touchBegan(0, {0, 0});
    EXPECT_EQ(events, (Events{"shared began"}));
    // The copy's node lies above the original's and the copied swallowing stops the touch there.
    // The single "shared began" is therefore the copy's, logged through the callback it took over.
    EXPECT_EQ(targets, std::vector<Node*>{second});
    EXPECT_EQ(original->getNode(), layer->getChildren()[0]);
}

} // namespace
