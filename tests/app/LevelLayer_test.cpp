// The main menu as a child meets it: driven through the runner's commands, read from the trace and dump.
#include "app/GameTable.h"
#include "app/MenuLayout.h"
#include "engine/base/Trace.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"

#include <fstream>

namespace {

class MainMenu : public DriverFixture {
  protected:
    // A missing tag records a failure and gives back an empty node, so the test goes on to its
    // other checks instead of reading an empty optional. ASSERT_TRUE cannot be used here, since it
    // returns no value.
    DumpNode node(int tag) {
        auto found = findTag(nodes(), tag);
        EXPECT_TRUE(found) << "no node with tag " << tag;
        return found.value_or(DumpNode{});
    }
    // The stream is a temporary that closes at the end of its statement, so the JSON is fully on
    // disk before the path is handed on.
    std::string hostConfig(const std::string& json) {
        std::string path = writableDir() + "/host.json";
        std::ofstream(path) << json;
        return path;
    }
};

// A node's scale as the dump shows it.
std::string scaleText(float scale) {
    // Expected scales go through the same formatter as the dump and are compared as text, so no
    // float tolerance is needed.
    return tb::formatNumber(scale) + "," + tb::formatNumber(scale);
}

struct Width {
    // Frame sizes are in pixels, visibleWidth in points of a 540-point-high view: 1728x1080 gives
    // 1728 * 540 / 1080 = 864, and 1620x1080 gives 810.
    int frameW, frameH;
    float visibleWidth;
    bool narrow; // 854 points or less: the buttons move left by 50 + 20 i
};

TEST_F(MainMenu, GameButtonsFitEveryWidth) {
    auto layout = layoutPositions("ettambre_sy.json");
    // Stops here when the layout did not load, because the places expected below are offsets from
    // it.
    ASSERT_EQ(layout.count(6), 1u) << "the menu layout is missing";
    for (Width w :
         {Width{960, 540, 960, false}, Width{1728, 1080, 864, false}, Width{1620, 1080, 810, true}}) {
        SCOPED_TRACE(w.visibleWidth);
        RunOptions options;
        options.width = w.frameW;
        options.height = w.frameH;
        ASSERT_TRUE(start(options));
        auto panel = node(5);
        // The panel keeps to the middle, so it moves by half the width lost or gained: -48 at 864
        // points, -75 at 810.
        EXPECT_FLOAT_EQ(panel.pair("world").x - layout[5].x, (w.visibleWidth - 960) * 0.5f);
        for (int i = 0; i < 5; ++i) {
            DumpNode button = node(6 + i);
            tb::Vec2 expected = layout[6 + i];
            // The first button moves by 50 and the fifth by 130, so the row also closes up as it
            // moves left.
            if (w.narrow) expected.x -= 50 + 20 * i;
            // The fourth button (tag 9) keeps its layout height and the others sit 80 lower, the
            // same choice as MenuLayout::lowered.
            if (i != 3) expected.y -= 80;
            EXPECT_FLOAT_EQ(button.pair("pos").x, expected.x) << "tag " << 6 + i;
            EXPECT_FLOAT_EQ(button.pair("pos").y, expected.y) << "tag " << 6 + i;
            EXPECT_EQ(button.field("scale"), scaleText(MenuLayout::REST_SCALE));
        }
        DumpNode music = node(102);
        // Position plus half the size is the right edge, so the switch must touch the edge of the
        // view at each width.
        EXPECT_FLOAT_EQ(music.pair("pos").x + music.pair("size").x / 2, w.visibleWidth);
    }
}

// Five buttons stand where the menu has always put them; more share the same row, smaller.
TEST(MenuPlaces, FiveButtonsKeepTheirPlacesAndMoreShrinkWithTheirStep) {
    const MenuLayout::Place five[] = {{260, 300}, {368, 130}, {476, 300}, {584, 130}, {692, 300}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(MenuLayout::place(i, 5).x, five[i].x) << i;
        EXPECT_EQ(MenuLayout::place(i, 5).y, five[i].y) << i;
        EXPECT_EQ(MenuLayout::lowered(i), i != 3) << i;
    }
    EXPECT_EQ(MenuLayout::sizeFactor(5), 1.0f);
    // The row keeps its ends at 260 and 692. Six buttons split those 432 points into five steps of
    // 86.4 instead of four of 108, and 86.4 / 108 is the factor 0.8.
    EXPECT_EQ(MenuLayout::place(5, 6).x, 692);
    EXPECT_FLOAT_EQ(MenuLayout::sizeFactor(6), 0.8f);
}

TEST_F(MainMenu, ButtonsPulseOneAfterAnother) {
    ASSERT_TRUE(start());
    // Each button pulses twice in 2 s (to 0.9 of five at 0.5 s and 1.5 s), in the table's order (tags 6, 7,
    // 8, 9, 10 for the five), then the first again.
    std::vector<int> order;
    for (const GameDescriptor* game : gameTable())
        order.push_back(game->menuTag);
    // The first tag again checks that the cycle wraps round after the last button.
    order.push_back(order.front());
    // Half a second in is the first button's first dip. The 2 s waits below keep that phase, so
    // the samples at 0.5, 2.5, 4.5 s and so on each meet the next button at its smallest.
    run("wait 0.5");
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        for (const GameDescriptor* game : gameTable()) {
            const int tag = game->menuTag;
            // The buttons not in turn are checked at rest too, so two pulsing together would fail.
            const float scale = tag == order[k] ? MenuLayout::PULSE_SCALE : MenuLayout::REST_SCALE;
            EXPECT_EQ(node(tag).field("scale"), scaleText(scale)) << "tag " << tag;
        }
        run("wait 2");
    }
}

TEST_F(MainMenu, MusicSwitchSurvivesARestart) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(traced("audio: music-play snd/bg.mp3 loop=1"));
    EXPECT_EQ(node(102).field("tex"), "comm/musicOn.kvrnt");
    run("tap-tag 102");
    EXPECT_TRUE(traced("audio: music-stop"));
    EXPECT_EQ(node(102).field("tex"), "comm/musicOff.kvrnt");

    ASSERT_TRUE(restart());
    // The first run traced this same line, so the check can hold only when the restart begins with
    // a new trace.
    EXPECT_FALSE(traced("audio: music-play snd/bg.mp3 loop=1"));
    EXPECT_EQ(node(102).field("tex"), "comm/musicOff.kvrnt");
    run("tap-tag 102");
    EXPECT_TRUE(traced("audio: music-play snd/bg.mp3 loop=1"));
    EXPECT_EQ(node(102).field("tex"), "comm/musicOn.kvrnt");

    // The second restart shows that switching on is saved as well as switching off.
    ASSERT_TRUE(restart());
    EXPECT_TRUE(traced("audio: music-play snd/bg.mp3 loop=1"));
}

TEST_F(MainMenu, TapStartsTheChallengeButADragOffStartsNothing) {
    ASSERT_TRUE(start());
    auto centre = driver().tagCentre(10);
    ASSERT_TRUE(centre);
    driver().down(*centre);
    // Frames between press and move let the button take the press first, so what follows is a real
    // drag off it.
    driver().stepFrames(2);
    driver().move({centre->x, centre->y + 300});
    driver().up({centre->x, centre->y + 300});
    run("wait 1");
    // Any scene change counts here, not just the one to the challenge.
    EXPECT_TRUE(tracedWith("scene: replace").empty());
    EXPECT_FALSE(traced("log: LevelLayer>>>>>>>>>>>>>>>>>> click"));

    run("tap-tag 10");
    EXPECT_TRUE(traced("log: LevelLayer>>>>>>>>>>>>>>>>>> click"));
    EXPECT_TRUE(traced("scene: replace GameTopLayer transition=page-turn duration=0.8 backwards=0"));
    // The page turn takes 0.8 s and the new scene is reported running after it, so 0.9 s is just
    // enough.
    run("wait 0.9");
    EXPECT_TRUE(traced("scene: running GameTopLayer"));
}

TEST_F(MainMenu, BackKeyGoesToTheHostsHandler) {
    RunOptions kiosk;
    // This host only logs the call, which shows that the app leaves quitting to the host: the key
    // is handled and the driver has not ended.
    kiosk.hostConfig = hostConfig(R"({"backButton": "log"})");
    ASSERT_TRUE(start(kiosk));
    run("key back");
    EXPECT_TRUE(traced("log: jni:此函数存在"));
    EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.backButtonClicked ()V"));
    EXPECT_FALSE(driver().ended());

    ASSERT_TRUE(start()); // the default host quits
    run("key back");
    EXPECT_TRUE(traced("scene: end"));
}

TEST_F(MainMenu, BackKeyEndsTheAppWhenTheHostHasNoHandler) {
    RunOptions options;
    // The method is named without its signature here, while the trace line adds ()V.
    options.hostConfig =
        hostConfig(R"({"missing": ["com/korvanti/tambre/PellowActivity.backButtonClicked"]})");
    ASSERT_TRUE(start(options));
    run("key back");
    EXPECT_TRUE(traced("host-missing: com/korvanti/tambre/PellowActivity.backButtonClicked ()V"));
    EXPECT_TRUE(traced("log: jni:此函数不存在"));
    EXPECT_TRUE(traced("log: jni-java函数执行完毕"));
    // With no host method to call, the app ends the scene itself, so the back key still quits.
    EXPECT_TRUE(traced("scene: end"));
    EXPECT_TRUE(driver().ended());
}

TEST_F(MainMenu, ExitButtonGoesToTheHostToo) {
    ASSERT_TRUE(start());
    // The exit button makes the same host call as the back key.
    run("tap-tag 103");
    EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.backButtonClicked ()V"));
}

} // namespace
