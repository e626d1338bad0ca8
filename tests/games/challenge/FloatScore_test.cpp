// Score labels: their flight, and the pool that recycles them.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "games/challenge/FloatScore.h"
#include "tests/support/DriverFixture.h"

namespace {

class FloatScoreTest : public DriverFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(start());
        host = tb::ImageView::create();
        tb::Director::instance().getRunningScene()->addChild(host);
    }
    // Keeps the order of the host's children. A child of another type would show up as a null
    // entry instead of being skipped, so counts still match the children.
    std::vector<tb::TextBMFont*> shown() const {
        std::vector<tb::TextBMFont*> out;
        for (tb::Node* child : host->getChildren())
            out.push_back(dynamic_cast<tb::TextBMFont*>(child));
        return out;
    }
    tb::RefPtr<FloatScore> pool(int limit) {
        // The new object already carries one reference, which adopt() takes over without adding
        // another, so the pool goes away with the returned pointer.
        return tb::RefPtr<FloatScore>::adopt(new FloatScore(host, "fonts/FZHuPo-M04S", 25, 32, '0', limit));
    }
    tb::ImageView* host = nullptr;
};

TEST_F(FloatScoreTest, LabelPopsUpAfterItsDelayRisesAndFades) {
    auto scores = pool(10);
    scores->putFloatScore("150", {100, 200}, 0, tb::Color3B::GREEN, 0.01f);
    ASSERT_EQ(shown().size(), 1u);
    tb::TextBMFont* label = shown()[0];
    EXPECT_EQ(label->getString(), "150");
    EXPECT_EQ(label->getColor(), tb::Color3B::GREEN);
    EXPECT_EQ(label->getLocalZOrder(), 11);
    driver().stepFrames(1); // 0.0167 s: still practically invisible
    EXPECT_LE(label->getOpacity(), 1);
    driver().stepFrames(1); // 0.033 s: popped up (0.03 s)
    EXPECT_GT(label->getOpacity(), 200);
    // About 1.43 s after the start the label has moved by (10, 60) from (100, 200).
    driver().wait(1.4);
    EXPECT_FLOAT_EQ(label->getPositionX(), 110);
    EXPECT_FLOAT_EQ(label->getPositionY(), 260);
    // By about 2.7 s it has left the host and waits in the pool.
    driver().wait(1.3);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(scores->idleCount(), 1u);
}

TEST_F(FloatScoreTest, ShortFormIsRedAfterATenthOfASecond) {
    auto scores = pool(10);
    scores->putFloatScore("-75", {0, 0});
    tb::TextBMFont* label = shown()[0];
    EXPECT_EQ(label->getColor(), tb::Color3B::RED);
    // No delay is passed, so the default applies: still invisible after 0.1 s, clearly visible
    // 0.05 s later.
    driver().wait(0.1);
    EXPECT_LE(label->getOpacity(), 1);
    driver().wait(0.05);
    EXPECT_GT(label->getOpacity(), 200);
}

TEST_F(FloatScoreTest, FinishedLabelsAreReusedLastInFirstOut) {
    auto scores = pool(10);
    scores->putFloatScore("1", {0, 0}, 0, tb::Color3B::RED, 0.01f);
    // Starting the labels a frame apart makes them finish in the order 1, 2, 3, which fixes their
    // order in the pool.
    driver().stepFrames(1);
    scores->putFloatScore("2", {0, 0}, 0, tb::Color3B::RED, 0.01f);
    driver().stepFrames(1);
    scores->putFloatScore("3", {0, 0}, 0, tb::Color3B::RED, 0.01f);
    // Taken while the three are in flight, as the pointers are needed later to recognise the
    // reused labels.
    std::vector<tb::TextBMFont*> first = shown();
    driver().wait(3);
    EXPECT_EQ(scores->idleCount(), 3u);

    // The label that finished last ("3") comes back first, with the new text, colour and full opacity.
    scores->putFloatScore("9", {5, 5}, 0, tb::Color3B::GREEN, 0.01f);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], first[2]);
    EXPECT_EQ(shown()[0]->getString(), "9");
    EXPECT_EQ(shown()[0]->getColor(), tb::Color3B::GREEN);
    // The label had faded out on its last flight, so reuse has to restore its opacity.
    EXPECT_EQ(shown()[0]->getOpacity(), 255);
    scores->putFloatScore("8", {5, 5});
    scores->putFloatScore("7", {5, 5});
    EXPECT_EQ(scores->idleCount(), 0u);
    // The pool hands out from its end, so the labels return in reverse order of finishing.
    EXPECT_EQ(shown(), (std::vector<tb::TextBMFont*>{first[2], first[1], first[0]}));
}

TEST_F(FloatScoreTest, PoolKeepsNoMoreThanItsLimit) {
    auto scores = pool(2);
    for (const char* text : {"1", "2", "3"})
        scores->putFloatScore(text, {0, 0}, 0, tb::Color3B::RED, 0.01f);
    // Long enough for the three flights to end. Two labels are kept for reuse and the third is
    // not, though it too has left the host.
    driver().wait(3);
    EXPECT_EQ(scores->idleCount(), 2u);
    EXPECT_TRUE(shown().empty());
}

} // namespace
