// Screens built from a broken package: every missing widget is logged and the screen goes on.
#include "app/LevelLayer.h"
#include "engine/io/FileLoader.h"
#include "engine/scene/Director.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"

#include <filesystem>
#include <fstream>

namespace {

// One case: the layout file to replace, its broken content, the driver script to run, and the log
// lines that must appear.
struct Broken {
    const char* file;
    const char* json;
    const char* script;
    std::vector<std::string> logs;
};

// The twelve choice buttons of the challenge, three rows of four.
std::string choiceButtons() {
    std::string out;
    for (int tag = 200; tag < 212; ++tag) {
        int i = tag - 200;
        if (i > 0) out += ",";
        // The column is i % 4 and the row i / 4: tag 206 has i = 6, so it sits at x 200 + 100 * 2
        // = 400 and y 100 + 100 * 1 = 200.
        out += R"({"kind":"button","tag":)" + std::to_string(tag) + R"(,"size":[80,80],"position":[)" +
               std::to_string(200 + 100 * (i % 4)) + "," + std::to_string(100 + 100 * (i / 4)) + "]}";
    }
    return out;
}

// Both tests share this fixture. A test calls start first, then install, then runs its script
// against the new main menu.
class BrokenLayouts : public DriverFixture {
  protected:
    // Puts the layout in front of the packaged one and builds a new main menu.
    void install(const std::string& file, const std::string& json) {
        std::string dir = writableDir() + "/broken";
        // Clears the file left by an earlier case. Otherwise a broken ettambre_sy.json would still
        // replace the main menu's layout when a later case means to break only the challenge.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/" + file) << json;
        tb::FileLoader::instance().addSearchPath(dir, true);
        // Must follow addSearchPath, because the new main menu looks up its layout while it is
        // built. Screens opened later find the broken file through the same search path.
        tb::Director::instance().replaceScene(LevelLayer::createScene(0));
    }
};

// Each case starts the app, installs one broken layout, plays a script that reaches the affected
// screen, and checks the trace. The listed lines must appear; further log lines do not fail the
// test.
TEST_F(BrokenLayouts, MissingWidgetsAreLoggedAndTheScreenGoesOn) {
    // Enough to play the challenge, image 30 with its twelve buttons, but none of the other
    // widgets the screen looks up. It is a named string because the cases below keep its c_str
    // pointer, which must outlive the loop.
    const std::string challenge =
        R"({"root":{"kind":"node","children":[{"kind":"image","tag":30,"size":[960,540],
        "children":[)" +
        choiceButtons() + "]}]}}";
    // The ettambre_sy.json cases break the main menu itself. The others leave it whole and tap
    // widget 10 to reach the challenge; the last waits 105 so that WinLayer has opened and looked
    // up its widgets.
    const Broken cases[] = {
        {"ettambre_sy.json",
         R"({"root":{"kind":"node"}})",
         "wait 2.5\ntap-tag 102\nwait 0.5",
         {"log: LevelLayer: the layout has no widget 5"}},
        {"ettambre_sy.json",
         R"({"root":{"kind":"node","children":[{"kind":"image","tag":5}]}})",
         "wait 10.5",
         {"log: LevelLayer: the layout has no widget 6", "log: LevelLayer: the layout has no widget 10"}},
        {"zbt_tiaozhan.json",
         R"({"root":{"kind":"node"}})",
         "tap-tag 10\nwait 1\nkey back\nwait 1",
         {"log: GameTopLayer: the layout has no widget 30"}},
        {"zbt_tiaozhan.json",
         challenge.c_str(),
         "tap-tag 10\nwait 4.9\ntap-tag 204\ntap-tag 205\ntap-tag 206\nwait 101",
         {"log: GameTopLayer: the layout has no widget 240", "log: GameTopLayer: the layout has no widget 32",
          "log: GameTopLayer: the layout has no widget 47", "log: GameTopLayer: the layout has no widget 46",
          "log: GameTopLayer: the layout has no widget 48"}},
        {"zbt_jiangli.json",
         R"({"root":{"kind":"node","children":[{"kind":"image","tag":260}]}})",
         "tap-tag 10\nwait 105",
         {"log: WinLayer: the layout has no widget 261", "log: WinLayer: the layout has no widget 263",
          "log: WinLayer: the layout has no widget 271", "log: WinLayer: the layout has no widget 504"}},
    };
    for (const Broken& c : cases) {
        // Names the layout in a failure message, as several cases share one file name.
        SCOPED_TRACE(c.json);
        ASSERT_TRUE(start());
        install(c.file, c.json);
        run(c.script);
        for (const std::string& line : c.logs)
            EXPECT_TRUE(traced(line)) << line;
        // Logging alone is not enough: the app must not have ended, and the running screen must
        // still give a dump with nodes in it.
        EXPECT_FALSE(driver().ended());
        EXPECT_FALSE(parseDump(driver().dumpLines()).empty());
    }
}

} // namespace

namespace {

// A challenge that cannot be played still leads home, by its home button and by the back key.
TEST_F(BrokenLayouts, AnUnplayableChallengeStillLeadsHome) {
    std::string elevenChoices = choiceButtons();
    // The text ",{" occurs only between two buttons, so cutting at the last one drops the whole
    // button 211 and leaves a valid list of eleven.
    elevenChoices.resize(elevenChoices.rfind(",{"));
    const std::string noChoice11 =
        R"({"root":{"kind":"node","children":[{"kind":"image","tag":30,"children":[)" + elevenChoices +
        "]}]}}";
    // Three ways to make the challenge unplayable: a file that does not parse, a layout without
    // image 30, and one that lacks just the last choice button.
    const struct {
        const char* json;
        const char* missingLog;
    } layouts[] = {
        {"not a layout", "log: GameTopLayer: cannot load the layout zbt_tiaozhan.json"},
        {R"({"root":{"kind":"node"}})", "log: GameTopLayer: the layout has no widget 30"},
        {noChoice11.c_str(), "log: GameTopLayer: the layout has no widget 211"},
    };
    for (const auto& layout : layouts) {
        // Every layout is tried with both ways out, six runs in all, each from a fresh start,
        // since leaving ends the challenge.
        for (const char* leave : {"key back", "tap-tag 101"}) {
            SCOPED_TRACE(std::string(layout.missingLog) + " / " + leave);
            ASSERT_TRUE(start());
            install("zbt_tiaozhan.json", layout.json);
            // Tapping widget 10 on the main menu opens the challenge, which the running
            // GameTopLayer line below confirms.
            run("wait 1\ntap-tag 10\nwait 1");
            EXPECT_TRUE(traced(layout.missingLog));
            EXPECT_TRUE(traced("scene: running GameTopLayer"));
            // The broken layouts contain no widget 101, so the button found here does not come
            // from them.
            EXPECT_TRUE(findTag(parseDump(driver().dumpLines()), 101)) << "the home button is there";
            run(std::string(leave) + "\nwait 1");
            EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.info (I)V 1"));
            // LevelLayer also ran before the challenge, so only the last scene line proves the
            // return home.
            EXPECT_EQ(tracedWith("scene: running").back(), "scene: running LevelLayer");
        }
    }
}

} // namespace
