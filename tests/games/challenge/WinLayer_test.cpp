// The result popup's stars and score for the final scores that matter.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/challenge/WinLayer.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"

namespace {

// Puts result popups straight onto the running scene of a started program and reads them back from
// the node dump, so no challenge has to be played for a given score.
class ResultPopup : public DriverFixture {};

TEST_F(ResultPopup, StarsFollowTheBars) {
    ASSERT_TRUE(start());
    struct Case {
        int score, lit;
    };
    // 399 and 400 lie on either side of the first bar, 5999 and 6000 of the last; 25000 shows that
    // the count ends at five.
    for (Case c : {Case{0, 0}, Case{399, 0}, Case{400, 1}, Case{5999, 4}, Case{6000, 5}, Case{25000, 5}}) {
        SCOPED_TRACE(c.score);
        auto* popup = WinLayer::create(c.score);
        ASSERT_NE(popup, nullptr);
        tb::Director::instance().getRunningScene()->addChild(popup);
        auto nodes = parseDump(driver().dumpLines());
        EXPECT_EQ(findTag(nodes, 271)->field("text"), std::to_string(c.score));
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(findTag(nodes, 500 + k)->field("tex"),
                      k < c.lit ? "jm_tiaozhan/star1.png" : "jm_tiaozhan/star2.png");
        }
        // Taken away so that the next pass finds tags 271 and 500 to 504 in its own popup.
        popup->removeFromParent();
    }
    EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1"), 6);
}

TEST_F(ResultPopup, HomeButtonIsMovedAndEnlarged) {
    ASSERT_TRUE(start());
    auto layout = layoutPositions("zbt_jiangli.json");
    tb::Director::instance().getRunningScene()->addChild(WinLayer::create(100));
    auto home = findTag(parseDump(driver().dumpLines()), 261);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->pair("pos"), layout[261] + tb::Vec2(50, 10));
    EXPECT_EQ(home->field("scale"), "1.3,1.3");
}

} // namespace
