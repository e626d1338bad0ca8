/*
 * Runs Animate actions on a sprite and reads back the name of the picture it shows, to check which
 * frame is up at a given time and how much time is left at the end. Some tests call
 * startWithTarget and then advance by hand, where a negative result means still running and any
 * other is the time left over. Others run the action in a Sequence stepped by the Director, where
 * that leftover lets the next action start in the same step. The fixture supplies three small
 * frames cut from one sheet.
 */
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/gfx/Animate.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GfxTestKit.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

namespace {

using tb::Animate;
using tb::Animation;

class AnimateTest : public ::testing::Test {
  protected:
    // The sheet is 30 x 10 pixels with frames f0, f1 and f2 side by side at x 0, 10 and 20. The
    // sprite starts on f2, so a test that begins with f0 can see that starting the action changes
    // the picture at once.
    void SetUp() override {
        box.write("assets/anim.png", gfxtest::pngBytes(30, 10));
        std::string frames;
        for (int i = 0; i < 3; ++i)
            frames += "<key>f" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                      std::to_string(i * 10) + ",0},{10,10}}</string></dict>";
        box.write("assets/anim.plist",
                  "<plist><dict><key>frames</key><dict>" + frames + "</dict></dict></plist>");
        ASSERT_TRUE(tb::SpriteFrameCache::instance().addSpriteFramesWithFile("anim.plist", "anim.png"));
        sprite = tb::Sprite::createWithSpriteFrameName("f2.png");
        // The fixture keeps its own reference, released in TearDown, so the sprite stays valid
        // whether or not a test adds it to a scene.
        sprite->retain();
    }
    void TearDown() override { sprite->release(); }
    // Gives an empty string when the sprite has no texture name, which matches no frame and so
    // fails the comparison.
    std::string shown() const { return sprite->dumpTexture().value_or(""); }
    iostate::Sandbox box;
    tb::Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsFrameKFromKTimesDelayAndEndsOnTheLastFrame) {
    // Three frames of 0.5 s shown twice make 3 s.
    Animate* a = Animate::create(Animation::create({"f0.png", "f1.png", "f2.png"}, 0.5f, 2));
    EXPECT_DOUBLE_EQ(a->getDuration(), 3.0);
    a->startWithTarget(sprite);
    EXPECT_EQ(shown(), "f0.png");
    struct Step {
        double dt;
        const char* frame;
        double result; // negative while running, else the time left over
    } steps[] = {
        {0.25, "f0.png", -1},  {0.25, "f1.png", -1}, {0.75, "f2.png", -1}, // 1.25 s
        {0.5, "f0.png", -1},   {1.0, "f2.png", -1},                        // second round, 2.75 s
        {0.5, "f2.png", 0.25},
    };
    // Elapsed time picks the frame within its round: at 1.75 s, 0.25 s into the second round, f0
    // is back, and at 2.75 s f2 is up. The last step reaches 3.25 s, so 0.25 s is left over and f2
    // stays.
    for (const Step& s : steps) {
        double left = a->advance(s.dt);
        EXPECT_EQ(shown(), s.frame);
        if (s.result < 0) {
            EXPECT_LT(left, 0);
            EXPECT_FALSE(a->isDone());
        } else {
            EXPECT_DOUBLE_EQ(left, s.result);
            EXPECT_TRUE(a->isDone());
        }
    }
    EXPECT_EQ(sprite->getContentSize(), tb::Size(10, 10));
}

TEST_F(AnimateTest, LargestLoopCountRunsOnWithoutOverflow) {
    Animation* anim = Animation::create({"f0.png", "f1.png"}, 0.5f);
    // Two frames of 0.5 s make a round of 1 s, so the duration in seconds equals the loop count,
    // the largest a 32-bit unsigned number holds.
    anim->setLoops(4294967295u);
    Animate* a = Animate::create(anim);
    EXPECT_DOUBLE_EQ(a->getDuration(), 4294967295.0);
    a->startWithTarget(sprite);
    // Three billion rounds are more than a signed 32-bit integer can count, and a float could not
    // keep the quarter second beside them. The remainder of 0.25 s must still select f0, and 0.75
    // s then f1.
    EXPECT_LT(a->advance(3e9 + 0.25), 0);
    EXPECT_EQ(shown(), "f0.png");
    EXPECT_LT(a->advance(0.5), 0);
    EXPECT_EQ(shown(), "f1.png");
    EXPECT_FALSE(a->isDone());
}

TEST_F(AnimateTest, RunsOnTheActionManagerAndHandsOnItsLeftoverTime) {
    tb::Scene* scene = tb::Scene::create();
    tb::Director::instance().runWithScene(scene);
    scene->addChild(sprite);
    bool called = false;
    sprite->runAction(tb::Sequence::create({Animate::create(Animation::create({"f0.png", "f1.png"}, 0.25f)),
                                            tb::CallFunc::create([&] { called = true; })}));
    // The steps reach 0.125, 0.375 and 0.625 s of a 0.5 s animation. The third passes the end, and
    // the callback must run in that same step.
    tb::Director::instance().step(0.125);
    EXPECT_EQ(shown(), "f0.png");
    tb::Director::instance().step(0.25);
    EXPECT_EQ(shown(), "f1.png");
    EXPECT_FALSE(called);
    tb::Director::instance().step(0.25);
    EXPECT_EQ(shown(), "f1.png");
    EXPECT_TRUE(called);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// 0.1f is slightly more than 0.1, so six steps of 1/60 s fall just short of it by exact
// comparison; the switch is still expected in the sixth frame and not one later.
TEST_F(AnimateTest, FloatDelaysSwitchAndEndInTheFrameTheirTimeIsReached) {
    tb::Scene* scene = tb::Scene::create();
    tb::Director::instance().runWithScene(scene);
    scene->addChild(sprite);
    int ended = -1, frame = 0;
    sprite->runAction(
        tb::Sequence::create({Animate::create(Animation::create({"f0.png", "f1.png", "f2.png"}, 0.1f)),
                              tb::CallFunc::create([&] { ended = frame; })}));
    std::vector<std::string> seen;
    // The cap of 60 frames ends the loop if the callback never runs; ended then stays -1 and the
    // check below fails.
    while (ended < 0 && frame < 60) {
        ++frame;
        tb::Director::instance().step(1.0 / 60);
        seen.push_back(shown());
    }
    // 0.1 s is six frames: f1 from frame 6, f2 from frame 12, the end in frame 18.
    EXPECT_EQ(ended, 18);
    // The list counts from 0, so index 4 is frame 5 and index 5 is frame 6.
    EXPECT_EQ(seen[4], "f0.png");
    EXPECT_EQ(seen[5], "f1.png");
    EXPECT_EQ(seen[10], "f1.png");
    EXPECT_EQ(seen[11], "f2.png");
}

TEST_F(AnimateTest, MissingFramesAndOtherTargetsAreLoggedAndSkipped) {
    tb::LogCapture::instance().clear();
    Animate* a = Animate::create(Animation::create({"f1.png", "gone.png"}, 1));
    a->startWithTarget(sprite);
    EXPECT_TRUE(tb::LogCapture::instance().contains("Animate: no sprite frame named gone.png"));
    EXPECT_EQ(shown(), "f1.png");
    // 1.5 s lies in the slot of the missing frame. That slot keeps its second, so the whole still
    // lasts 2 s and the next advance, to 2.5 s, leaves 0.5.
    EXPECT_LT(a->advance(1.5), 0);
    EXPECT_EQ(shown(), "f1.png"); // the missing frame leaves the picture as it was
    EXPECT_DOUBLE_EQ(a->advance(1), 0.5);

    tb::Node* node = tb::Node::create();
    Animate* b = Animate::create(Animation::create({"f0.png"}, 1));
    b->startWithTarget(node);
    EXPECT_TRUE(
        tb::LogCapture::instance().contains("Animate: the target is not a sprite; no frames are shown"));
    // The action keeps its time on a plain node too: 2 s into a 1 s animation leaves 1 s for
    // whatever follows.
    EXPECT_DOUBLE_EQ(b->advance(2), 1);
}

} // namespace
