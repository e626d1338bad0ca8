// The main menu's overlays as the child meets them: the rocking more-apps button from the host's open
// day on, with its picture by package type, and the privacy and agreement buttons.
#include "engine/base/Clock.h"
#include "screen/SceneSwitch.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <fstream>

namespace {

// Open days in the tests are numbers of the form 20261223, so this clock makes 20261223 today and
// 20261224 tomorrow.
constexpr const char* TODAY = "2026-12-23T10:00:00";

// Each test starts a run with startWith, which also begins a new trace, then reads the buttons
// from the node dump. Tag 104 occurs in both UIDtBtn and UIPrivcy, so button() narrows the dump to
// one layer before it looks for a tag.
class MenuOverlays : public DriverFixture {
  protected:
    // A run on a fixed day with the host config given (JSON), at the frame size given.
    Driver* startWith(const std::string& hostConfig, const std::string& size = "960x540") {
        const std::string file = writableDir() + "/host.json";
        std::ofstream(file) << hostConfig;
        RunOptions options;
        options.hostConfig = file;
        options.clock = TODAY;
        // The lobby's request goes nowhere.
        options.server = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
        options.width = std::stoi(size);
        options.height = std::stoi(size.substr(size.find('x') + 1));
        return start(options);
    }
    // The nodes of the first layer of the class in the running scene.
    std::vector<DumpNode> layer(const std::string& cls) {
        auto nodes = parseDump(driver().dumpLines());
        auto first =
            std::find_if(nodes.begin(), nodes.end(), [&](const DumpNode& n) { return n.cls == cls; });
        if (first == nodes.end()) return {};
        // The dump lists a node before its children, so the layer ends at the next node that is no
        // deeper than it. With depths 2, 3, 4, 3, 2 and the layer at the first 2, four nodes are
        // returned.
        auto last =
            std::find_if(first + 1, nodes.end(), [&](const DumpNode& n) { return n.depth <= first->depth; });
        return {first, last};
    }
    std::optional<DumpNode> button(const std::string& cls, int tag) { return findTag(layer(cls), tag); }
    // A new main menu, as every return from a game builds.
    void backToMenu() {
        SceneSwitch::backToMenu();
        run("wait 1");
    }
};

// The button appears when the open day is not after today: 20261223 equals today and shows,
// 20261224 is hidden. Zero and a negative answer are smaller than any date and show it too.
TEST_F(MenuOverlays, TheMoreAppsButtonShowsFromItsOpenDayOn) {
    struct Case {
        std::string answer;
        bool shown;
    };
    for (const Case& c :
         {Case{"20261223", true}, Case{"20261224", false}, Case{"0", true}, Case{"-7", true}}) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(startWith(R"({"answers": {"getOpenday": )" + c.answer + "}}"));
        EXPECT_TRUE(traced("log: getShowTime return = " + c.answer));
        EXPECT_EQ(button("UIDtBtn", 104).has_value(), c.shown);
        EXPECT_EQ(layer("UIDtBtn").empty(), !c.shown) << "no layer at all on a closed day";
    }
}

// An answer of -1 is not kept, so two menus ask for it twice, while the package type 2 is kept
// after one call. In the second run the open day is compared with the clock again at the new menu,
// so moving the clock on by one day reveals the button.
TEST_F(MenuOverlays, OpenDayAndPackageTypeAreAskedUntilTheHostGaveAValueOfZeroOrMore) {
    ASSERT_TRUE(startWith(R"({"answers": {"getOpenday": -1, "getPkgType": 2}})"));
    backToMenu();
    EXPECT_EQ(count("host: com/pp/sdk/KestPPUtil.getOpenday ()I -> -1"), 2);
    EXPECT_EQ(count("host: com/pp/sdk/KestPPUtil.getPkgType ()I -> 2"), 1);
    // A hidden button shows on the first menu of its open day.
    ASSERT_TRUE(startWith(R"({"answers": {"getOpenday": 20261224}})"));
    EXPECT_FALSE(button("UIDtBtn", 104));
    tb::Clock::instance().advance(24 * 3600);
    backToMenu();
    EXPECT_TRUE(button("UIDtBtn", 104));
}

// Types 1 and 2 have pictures of their own; the other cases, among them a negative type and a host
// without the method, share button5. The case with the missing method must stay last, since the
// log check after the loop reads the trace of the final run.
TEST_F(MenuOverlays, TheMoreAppsPictureFollowsThePackageType) {
    struct Case {
        std::string config;
        const char* picture;
    };
    for (const Case& c :
         {Case{R"({"answers": {"getPkgType": 1}})", "gmore/dt/more.kvrnt"},
          Case{R"({"answers": {"getPkgType": 2}})", "gmore/dt/more_vemo.kvrnt"},
          Case{R"({"answers": {"getPkgType": 3}})", "gmore/dt/button5.kvrnt"},
          Case{R"({"answers": {"getPkgType": 0}})", "gmore/dt/button5.kvrnt"},
          Case{R"({"answers": {"getPkgType": -5}})", "gmore/dt/button5.kvrnt"},
          Case{R"({"missing": ["com/pp/sdk/KestPPUtil.getPkgType"]})", "gmore/dt/button5.kvrnt"}}) {
        SCOPED_TRACE(c.config);
        ASSERT_TRUE(startWith(c.config));
        auto more = button("UIDtBtn", 104);
        ASSERT_TRUE(more);
        EXPECT_EQ(more->field("tex"), c.picture);
        EXPECT_EQ(more->field("world"), "900,270");
    }
    EXPECT_TRUE(traced("log: jni-java: getPkgType method not exist!"));
}

// The first swing starts from the middle and takes 1.4 seconds for 30 degrees, so it stands at 15
// after 0.7. The later swings cover the full 60 degrees in the same 1.4 seconds: 30 at 1.4, -30 at
// 2.8, 30 at 4.2.
TEST_F(MenuOverlays, TheMoreAppsButtonRocksBetweenPlusAndMinusThirtyDegrees) {
    ASSERT_TRUE(startWith("{}"));
    auto rotation = [this] { return button("UIDtBtn", 104)->field("rot"); };
    EXPECT_EQ(rotation(), "0");
    run("wait 0.7");
    EXPECT_EQ(rotation(), "15");
    run("wait 0.7");
    EXPECT_EQ(rotation(), "30");
    run("wait 1.4");
    EXPECT_EQ(rotation(), "-30");
    run("wait 1.4");
    EXPECT_EQ(rotation(), "30");
}

TEST_F(MenuOverlays, EveryTapOnTheMoreAppsButtonDisablesTheExitDialogAndOpensTheLobby) {
    ASSERT_TRUE(startWith(R"({"missing": ["com/pp/sdk/KestPPUtil.disableExitDialog"]})"));
    // Tag 13 closes the lobby between the taps, so the second tap reaches the menu's button again.
    // A host without disableExitDialog logs that on both taps, and the lobby still opens.
    run("tap 900 270\nwait 0.1\ntap-tag 13\nwait 0.1\ntap 900 270\nwait 0.1");
    EXPECT_EQ(count("log: UIDtBtn>>>>>>>>>>>>>>>>>> click"), 2);
    EXPECT_EQ(count("log: jni-java: disableExitDialog method not exist!"), 2);
    EXPECT_EQ(count("host: com/pp/sdk/KestPPUtil.showOrHideAd (I)V 1001"), 2);
    EXPECT_EQ(layer("UIDating").empty(), false);

    ASSERT_TRUE(startWith("{}"));
    run("tap 900 270\nwait 0.1");
    EXPECT_TRUE(traced("host: com/pp/sdk/KestPPUtil.disableExitDialog (I)V 1"));
}

// The scene is 540 high at these frame sizes and its width follows the shape of the frame:
// 1024x768 gives 540 * 1024 / 768 = 720, and 960x600 gives 864. The privacy button sits at that
// width, the other two 60 to the left of it.
TEST_F(MenuOverlays, ThePrivacyButtonsCentreLiesOnTheRightEdgeAtEveryWidth) {
    struct Case {
        const char* size;
        int width;
    };
    for (Case c : {Case{"960x720", 720}, Case{"1024x768", 720}, Case{"960x600", 864}, Case{"960x540", 960},
                   Case{"2160x1080", 1080}, Case{"1280x540", 1280}}) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(startWith("{}", c.size));
        auto privacy = button("UIPrivcy", 104);
        ASSERT_TRUE(privacy);
        EXPECT_EQ(privacy->field("world"), std::to_string(c.width) + ",30");
        EXPECT_EQ(privacy->field("tex"), "gmore/pr0.png");
        EXPECT_EQ(button("UIPrivcy", 105)->field("world"), std::to_string(c.width - 60) + ",100");
        EXPECT_EQ(button("UIDtBtn", 104)->field("world"), std::to_string(c.width - 60) + ",270");
    }
}

// The answer has to be exactly 1: both 0 and 2 hide the button. A host without the method counts
// as a yes. agent1 belongs to type 1 and agent0 to the other types given; the last case leaves the
// type to the host's default.
TEST_F(MenuOverlays, TheAgreementButtonShowsOnlyWhenTheHostSaysOneWithItsPictureByPackageType) {
    struct Case {
        std::string config;
        const char* picture; // null: no agreement button
    };
    for (const Case& c :
         {Case{R"({"answers": {"IsShowCommAgent": 1, "getPkgType": 1}})", "gmore/agent1.png"},
          Case{R"({"answers": {"IsShowCommAgent": 1, "getPkgType": 0}})", "gmore/agent0.png"},
          Case{R"({"answers": {"IsShowCommAgent": 1, "getPkgType": -1}})", "gmore/agent0.png"},
          Case{R"({"answers": {"IsShowCommAgent": 1, "getPkgType": 2}})", "gmore/agent0.png"},
          Case{R"({"answers": {"IsShowCommAgent": 0}})", nullptr},
          Case{R"({"answers": {"IsShowCommAgent": 2}})", nullptr},
          Case{R"({"missing": ["com/pp/sdk/KestPPUtil.IsShowCommAgent"]})", "gmore/agent1.png"}}) {
        SCOPED_TRACE(c.config);
        ASSERT_TRUE(startWith(c.config));
        EXPECT_TRUE(button("UIPrivcy", 104));
        auto agreement = button("UIPrivcy", 105);
        ASSERT_EQ(agreement.has_value(), c.picture != nullptr);
        if (c.picture) {
            EXPECT_EQ(agreement->field("tex"), c.picture);
        }
    }
}

TEST_F(MenuOverlays, TheAgreementIsAskedAtEveryMenu) {
    ASSERT_TRUE(startWith("{}"));
    EXPECT_TRUE(button("UIPrivcy", 105));
    // The answer changes in the middle of the run. The second menu must notice, so unlike the
    // package type this answer is not kept between menus.
    run("host IsShowCommAgent 0");
    backToMenu();
    EXPECT_FALSE(button("UIPrivcy", 105));
    EXPECT_EQ(count("log: UIDtBtn::getShowAgent "), 2);
}

TEST_F(MenuOverlays, PrivacyAndAgreementTapsAskTheHostForItsDialogs) {
    ASSERT_TRUE(startWith("{}"));
    // The privacy button's centre is at 960, the right edge, so the tap lands 20 to the left of it
    // to stay inside the frame.
    run("tap 940 30\nwait 0.1\ntap 900 100\nwait 0.1");
    EXPECT_TRUE(traced("log: UIPrivcy>>>>>>>>>>>>>>>>>> click"));
    EXPECT_TRUE(traced("log: CommonUtils::showPrivcyDlg "));
    EXPECT_TRUE(traced("host: com/pp/sdk/KestPPUtil.showPrivcyDlg (I)V 1"));
    EXPECT_TRUE(traced("log: UIPrivcy>>>>>>>>>>>>>>>>>> showCommAgent click"));
    EXPECT_TRUE(traced("host: com/pp/sdk/KestPPUtil.showCommAgent (I)V 0"));
    // Sliding off before lifting does nothing.
    run("down 940 30\nwait 0.1\nmove 700 300\nup 700 300\nwait 0.1");
    EXPECT_EQ(count("host: com/pp/sdk/KestPPUtil.showPrivcyDlg (I)V 1"), 1);

    ASSERT_TRUE(startWith(
        R"({"missing": ["com/pp/sdk/KestPPUtil.showPrivcyDlg", "com/pp/sdk/KestPPUtil.showCommAgent"]})"));
    run("tap 940 30\nwait 0.1\ntap 900 100\nwait 0.1");
    EXPECT_TRUE(traced("log: jni-java: showPrivcyDlg method not exist!"));
    EXPECT_TRUE(traced("log: jni-java: showCommAgent method not exist!"));
}

} // namespace
