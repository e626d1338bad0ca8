/*
 * Sends touches through the running scene and checks which widgets receive them, by comparing the
 * recorded events. The widgets differ in state, place in the tree and transform. A listener is
 * attached before the touch is sent, and the event list is emptied before a tap so that only that
 * tap is judged.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "tests/support/UiFixture.h"

#include <functional>

using namespace tb;
using Strings = std::vector<std::string>;

namespace {

class WidgetTest : public UiFixture {
  protected:
    // A plain 50 x 50 touch-enabled widget with its lower-left corner at (100, 100).
    Widget* addWidget(Node* parent) {
        Widget* w = Widget::create();
        w->setContentSize({50, 50});
        w->setPosition(100, 100);
        w->setTouchEnabled(true);
        parent->addChild(w);
        record(w);
        return w;
    }
    // True only for exactly one "began" followed by one "ended". A missed tap, an extra event or a
    // second recorded widget answering the same touch makes it false.
    bool taps(Vec2 p) {
        events.clear();
        down(p);
        up(p);
        return events == Strings{"began", "ended"};
    }
};

TEST_F(WidgetTest, PlainWidgetTakesTouchesOnlyWhenEnabledForThem) {
    Widget* w = Widget::create();
    w->setContentSize({50, 50});
    scene->addChild(w);
    record(w);
    EXPECT_FALSE(w->isTouchEnabled());
    EXPECT_EQ(w->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(taps({25, 25}));
    w->setTouchEnabled(true);
    EXPECT_TRUE(taps({25, 25}));
    w->setTouchEnabled(false);
    EXPECT_FALSE(taps({25, 25}));
}

TEST_F(WidgetTest, UntouchableStates) {
    struct Case {
        const char* name;
        std::function<void(Node* parent, Widget* w)> apply;
    };
    const std::vector<Case> cases = {
        {"hidden", [](Node*, Widget* w) { w->setVisible(false); }},
        {"hidden grandparent", [](Node* p, Widget*) { p->getParent()->setVisible(false); }},
        {"disabled", [](Node*, Widget* w) { w->setEnabled(false); }},
        {"touch disabled", [](Node*, Widget* w) { w->setTouchEnabled(false); }},
        {"scaled to nothing", [](Node*, Widget* w) { w->setScale(0); }},
    };
    for (const Case& c : cases) {
        Node* grandparent = Node::create();
        Node* parent = Node::create();
        grandparent->addChild(parent);
        scene->addChild(grandparent);
        Widget* w = addWidget(parent);
        // The same tap must work before the state is applied, or the refusal afterwards would
        // prove nothing.
        ASSERT_TRUE(taps({125, 125})) << c.name;
        c.apply(parent, w);
        EXPECT_FALSE(taps({125, 125})) << c.name;
        // A scale of 0 collapses the box to a point and has no inverse, so a hit test that maps
        // the touch back into the widget must not accept a stray point either.
        EXPECT_FALSE(taps({0, 0})) << c.name;
        // Takes this case's widgets out of the scene, so that they cannot answer the taps of the
        // next one.
        grandparent->removeFromParent();
    }
}

TEST_F(WidgetTest, HitTestFollowsParentTransforms) {
    // Scaled by 2 and turned a quarter clockwise about (200, 200): the 50 x 50 box at the parent's
    // origin covers x 200..300 and y 100..200 on screen.
    Node* parent = Node::create();
    parent->setPosition(200, 200);
    parent->setScale(2);
    parent->setRotation(90);
    scene->addChild(parent);
    Widget* w = addWidget(parent);
    // Replaces the (100, 100) set by addWidget. A local point (x, y) now lands at (200 + 2y, 200 -
    // 2x): the tap at (290, 110) is local (45, 45) and hits, while (210, 210) is local (-5, 5) and
    // misses.
    w->setPosition(0, 0);
    EXPECT_TRUE(taps({290, 110}));
    EXPECT_TRUE(taps({210, 190}));
    EXPECT_FALSE(taps({210, 210}));
    EXPECT_FALSE(taps({190, 190}));
}

TEST_F(WidgetTest, KeepsTakingTouchesAfterBeingMovedToAnotherParent) {
    Widget* w = addWidget(scene);
    // Holds the widget while it has no parent; without this reference, removal could destroy it
    // before it is added again.
    RefPtr<Widget> keep(w);
    w->removeFromParent();
    EXPECT_FALSE(taps({125, 125}));
    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(w);
    EXPECT_TRUE(taps({125, 125}));
}

TEST_F(WidgetTest, NonSwallowingWidgetLetsTheOneBelowTakeTheTouch) {
    Widget* below = addWidget(scene);
    Strings belowEvents;
    // The lower widget reports into its own list, because taps() expects `events` to hold the
    // upper widget's pair alone.
    below->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        belowEvents.push_back(t == Widget::TouchEventType::ENDED ? "ended" : "other");
    });
    Widget* above = addWidget(scene);
    above->setSwallowTouches(false);
    EXPECT_TRUE(taps({125, 125}));
    EXPECT_EQ(belowEvents, (Strings{"other", "ended"}));
}

TEST_F(WidgetTest, CallbackMayReplaceTheScene) {
    Widget* w = addWidget(scene);
    w->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        events.push_back("called");
        // The scene is replaced while its own widget is still handling the touch. The release
        // comes two frames later, when another scene is running, and must be survived.
        if (t == Widget::TouchEventType::BEGAN) Director::instance().replaceScene(Scene::create());
    });
    down({125, 125});
    Director::instance().step(1.0 / 60);
    Director::instance().step(1.0 / 60);
    up({125, 125});
    EXPECT_FALSE(events.empty());
    EXPECT_NE(Director::instance().getRunningScene(), scene);
}

} // namespace
