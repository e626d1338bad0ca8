/*
 * Drives a Button with simulated touches and checks what it reports, what it draws and how large
 * it is. The fixture's down, move, up and cancel feed touches in, record gathers the button's
 * events as strings in the shared events list, and drawnPictures or render shows the resulting
 * frame. Events pile up until cleared, so tests that run several sequences clear the list between
 * them or look at a separate one.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/support/UiFixture.h"

using namespace tb;
using Strings = std::vector<std::string>;

namespace {

// A 40 x 20 button centred on (100, 100): its rectangle is x 80..120, y 90..110.
constexpr Vec2 CENTRE{100, 100};

class ButtonTest : public UiFixture {
  protected:
    // The fixture's own set-up comes first, since writePicture belongs to it. The three pictures
    // share one size, so a change of state does not alter the 40 x 20 rectangle the touch points
    // rely on.
    void SetUp() override {
        UiFixture::SetUp();
        writePicture("ui/up.png", 40, 20);
        writePicture("ui/dn.png", 40, 20);
        writePicture("ui/off.png", 40, 20);
    }
    // The button goes into the scene and is recorded before it is returned, so a test can send
    // touches at once. The returned pointer is not an owning one.
    Button* addButton(const std::string& pressed = "ui/dn.png", const std::string& disabled = "") {
        Button* b = Button::create("ui/up.png", pressed, disabled);
        b->setPosition(CENTRE);
        scene->addChild(b);
        record(b);
        return b;
    }
};

// The point (115, 105) lies within 80..120 by 90..110, so the move keeps the pressed look and the
// release counts as ended. Lifting adds no extra moved event.
TEST_F(ButtonTest, ShowsPressedPictureWhileHeldAndEndsOnReleaseInside) {
    Button* b = addButton();
    EXPECT_EQ(b->getContentSize(), Size(40, 20));
    EXPECT_EQ(drawnPictures(), Strings{"up.png"});

    down(CENTRE);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(drawnPictures(), Strings{"dn.png"});
    move({115, 105});
    EXPECT_EQ(drawnPictures(), Strings{"dn.png"});
    up({115, 105});

    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(drawnPictures(), Strings{"up.png"});
    EXPECT_EQ(events, (Strings{"began", "moved", "ended"}));
}

TEST_F(ButtonTest, SlidingOffDropsThePressedLookAndCancels) {
    Button* b = addButton();
    down(CENTRE);
    move({130, 100});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(drawnPictures(), Strings{"up.png"});
    // Back on the button the pressed look returns, but the touch has left once: it cannot end.
    move(CENTRE);
    EXPECT_TRUE(b->isHighlighted());
    up(CENTRE);
    EXPECT_EQ(events, (Strings{"began", "moved", "moved", "canceled"}));
}

// One step of a touch sequence; the position is not used for a cancel.
struct Phase {
    char kind; // d(own), m(ove), u(p), c(ancel)
    Vec2 at;
};

struct TouchCase {
    const char* name;
    std::vector<Phase> phases;
    Strings expected;
};

// One button serves all the cases, so each sequence has to finish with a lift or a cancel to leave
// it free for the next. The last case shows that a touch which began outside is not picked up by
// sliding in.
TEST_F(ButtonTest, TouchSequencesEndAsEndedOnlyWhenTheFingerNeverLeft) {
    const Vec2 inside{90, 95}, outside{150, 100};
    const std::vector<TouchCase> cases = {
        {"tap", {{'d', inside}, {'u', inside}}, {"began", "ended"}},
        {"move within", {{'d', inside}, {'m', CENTRE}, {'u', CENTRE}}, {"began", "moved", "ended"}},
        {"lift outside", {{'d', inside}, {'u', outside}}, {"began", "canceled"}},
        {"slide off", {{'d', inside}, {'m', outside}, {'u', outside}}, {"began", "moved", "canceled"}},
        {"system cancel", {{'d', inside}, {'c', {}}}, {"began", "canceled"}},
        {"began outside", {{'d', outside}, {'m', inside}, {'u', inside}}, {}},
    };
    addButton();
    for (const TouchCase& c : cases) {
        events.clear();
        for (const Phase& p : c.phases) {
            if (p.kind == 'd') down(p.at);
            if (p.kind == 'm') move(p.at);
            if (p.kind == 'u') up(p.at);
            if (p.kind == 'c') cancel();
        }
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

// The second finger's press and lift leave no events while the first holds the button. Afterwards
// finger 1 clicks alone, which shows that being ignored earlier did not block it.
TEST_F(ButtonTest, SecondFingerOnAHeldButtonDoesNotClickAgain) {
    addButton();
    down(CENTRE, 0);
    down({90, 95}, 1);
    up({90, 95}, 1);
    up(CENTRE, 0);
    EXPECT_EQ(events, (Strings{"began", "ended"}));

    events.clear();
    down(CENTRE, 1);
    up(CENTRE, 1);
    EXPECT_EQ(events, (Strings{"began", "ended"}));
}

TEST_F(ButtonTest, WithoutPressedPictureTheNormalOneShowsWhileHeld) {
    addButton("");
    down(CENTRE);
    EXPECT_EQ(drawnPictures(), Strings{"up.png"});
}

// Disabling changes the picture and stops touches, while setBright(false) changes the picture
// alone. The button is enabled again before the second half so that the two effects are told
// apart.
TEST_F(ButtonTest, DisabledShowsDisabledPictureAndTakesNoTouches) {
    Button* b = addButton("ui/dn.png", "ui/off.png");
    b->setEnabled(false);
    EXPECT_EQ(drawnPictures(), Strings{"off.png"});
    down(CENTRE);
    up(CENTRE);
    EXPECT_TRUE(events.empty());

    // Not bright is only the look.
    b->setEnabled(true);
    b->setBright(false);
    EXPECT_EQ(drawnPictures(), Strings{"off.png"});
    down(CENTRE);
    up(CENTRE);
    EXPECT_EQ(events, (Strings{"began", "ended"}));
}

TEST_F(ButtonTest, FlippedButtonTakesTouchesOnItsWholeRectangle) {
    // The inside points sit half a unit in from each corner, the outside ones a unit beyond each
    // side. A mirror about the left edge instead of the centre would move the rectangle to x
    // 40..80 and miss them all.
    const Vec2 inside[] = {{80.5f, 90.5f}, {119.5f, 90.5f}, {80.5f, 109.5f}, {119.5f, 109.5f}};
    const Vec2 outside[] = {{79, 100}, {121, 100}, {100, 89}, {100, 111}};
    Button* b = addButton();
    b->setFlippedX(true);
    for (Vec2 p : inside) {
        events.clear();
        down(p);
        up(p);
        EXPECT_EQ(events, (Strings{"began", "ended"})) << p.x << "," << p.y;
    }
    for (Vec2 p : outside) {
        events.clear();
        down(p);
        up(p);
        EXPECT_TRUE(events.empty()) << p.x << "," << p.y;
    }
}

TEST_F(ButtonTest, FlipMirrorsTheDrawingOnly) {
    Button* b = addButton();
    // Returns the horizontal texture coordinate at the leftmost vertex, and checks on the way that
    // the drawn rectangle has stayed put. EXPECT is used because ASSERT cannot appear in a lambda
    // that returns a value.
    auto leftEdgeU = [&] {
        auto draws = render();
        EXPECT_EQ(draws.size(), 1u);
        const Vertex* left = &draws[0].vertices[0];
        for (const Vertex& v : draws[0].vertices) {
            if (v.position.x < left->position.x) left = &v;
        }
        EXPECT_EQ(draws[0].bounds().origin, Vec2(80, 90));
        EXPECT_EQ(draws[0].bounds().size, Size(40, 20));
        return left->texCoord.x;
    };
    EXPECT_FLOAT_EQ(leftEdgeU(), 0);
    b->setFlippedX(true);
    EXPECT_FLOAT_EQ(leftEdgeU(), 1);
    EXPECT_EQ(b->getContentSize(), Size(40, 20));
}

// Only the parent's visibility changes; the button's own flag is left alone, so the touch test has
// to take ancestors into account.
TEST_F(ButtonTest, InvisibleParentMakesItUntouchable) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Button* b = Button::create("ui/up.png");
    b->setPosition(CENTRE);
    parent->addChild(b);
    record(b);

    parent->setVisible(false);
    down(CENTRE);
    up(CENTRE);
    EXPECT_TRUE(events.empty());

    parent->setVisible(true);
    down(CENTRE);
    up(CENTRE);
    EXPECT_EQ(events, (Strings{"began", "ended"}));
}

TEST_F(ButtonTest, SwallowingStopsTheButtonBelow) {
    Strings below;
    Button* bottom = Button::create("ui/up.png");
    bottom->setPosition(CENTRE);
    scene->addChild(bottom);
    bottom->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN) below.push_back("began");
    });
    // Added after bottom at the same place, so this button lies on top and gets the touch first.
    // Its events go to events, those of bottom to below.
    Button* top = addButton();
    EXPECT_TRUE(top->isSwallowTouches());

    down(CENTRE);
    up(CENTRE);
    EXPECT_EQ(events, (Strings{"began", "ended"}));
    EXPECT_TRUE(below.empty());

    top->setSwallowTouches(false);
    down(CENTRE);
    up(CENTRE);
    // The earlier click is still in events, so the second one is judged by below, which stores
    // just the began event.
    EXPECT_EQ(below, Strings{"began"});
}

TEST_F(ButtonTest, LoadTextureNormalReplacesPictureAndSize) {
    writePicture("ui/big.png", 60, 30);
    Button* b = addButton();
    b->loadTextureNormal("ui/big.png");
    EXPECT_EQ(b->getContentSize(), Size(60, 30));
    EXPECT_EQ(b->dumpTexture(), "ui/big.png");
    EXPECT_EQ(drawnPictures(), Strings{"big.png"});

    // A failed load must leave the path and the drawn picture from the last good load.
    b->loadTextureNormal("ui/missing.png");
    EXPECT_EQ(b->dumpTexture(), "ui/big.png");
    EXPECT_EQ(drawnPictures(), Strings{"big.png"});
    EXPECT_TRUE(b->getChildren().empty());
}

TEST_F(ButtonTest, ColourAndOpacityReachTheDrawnPicture) {
    Button* b = addButton();
    b->setColor({255, 0, 0});
    b->setOpacity(128);
    auto draws = render();
    ASSERT_EQ(draws.size(), 1u);
    for (const Vertex& v : draws[0].vertices) {
        EXPECT_EQ(v.g, 0);
        EXPECT_EQ(v.a, 128);
    }
}

TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
    Button* b = addButton();
    // This replaces the listener set by record, which is why began is missing from the expected
    // events.
    b->addTouchEventListener([&](Ref* sender, Widget::TouchEventType t) {
        if (t != Widget::TouchEventType::ENDED) return;
        events.push_back("ended");
        auto* self = static_cast<Button*>(sender);
        self->removeFromParent();
        // Clearing the listener may destroy the closure that is running, so the captured events is
        // used before this and only the local self after it.
        self->addTouchEventListener(nullptr);
        self->setTouchEnabled(false);
    });
    Director::instance().step(1.0 / 60); // the scene holds the only reference
    down(CENTRE);
    up(CENTRE);
    // Runs one more frame after the removal, so that a leftover use of the button would have a
    // chance to show.
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(events, Strings{"ended"});
    EXPECT_TRUE(scene->getChildren().empty());
}

} // namespace
