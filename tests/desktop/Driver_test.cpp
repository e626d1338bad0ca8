/*
 * Runs scripts of text commands through a Driver and checks the trace, the events and the state
 * they leave behind. DriverTest starts the driver and puts a probe scene on the Director, so a
 * command such as a tap travels through the event dispatcher into the probe's lists, where the
 * tests compare it. DriverRunsTest starts its drivers inside the tests, because there the start
 * options, the host channel or a restart are what is checked. The Director, the clock, the
 * settings store and the file loader are reached through shared instances, so a driver must have
 * started before a test builds scenes or reads them.
 */
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/InProcessHost.h"
#include "state/GameData.h"
#include "state/HostBridge.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/SdlTestKit.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Whole coordinates print without decimals, so (100, 200.5) becomes "100,200.5"; the expected
// event strings depend on that form.
std::string at(tb::Vec2 p) {
    return tb::formatNumber(p.x) + "," + tb::formatNumber(p.y);
}

// A scene whose layer writes down every touch and key it gets and counts the frames that run.
struct Probe {
    std::vector<std::string> events;
    int frames = 0;
    // Null until runScene has run. Tests hang their own nodes on it to get them into the running
    // scene.
    tb::Layer* layer = nullptr;

    // Puts a fresh scene on the Director and hooks the listeners to its layer. The callbacks
    // capture this Probe by address, so it must stay in place for as long as its scene can get
    // input or run frames.
    void runScene(bool endOnBackRelease = false) {
        tb::Scene* scene = tb::Scene::create();
        layer = tb::Layer::create();
        scene->addChild(layer);
        tb::Director& director = tb::Director::instance();
        director.replaceScene(scene);
        tb::TouchListener* touch = tb::TouchListener::create();
        touch->onTouchBegan = [this](tb::Touch* t, tb::Node*) {
            events.push_back("began " + at(t->location));
            return true;
        };
        touch->onTouchMoved = [this](tb::Touch* t, tb::Node*) {
            events.push_back("moved " + at(t->location));
        };
        touch->onTouchEnded = [this](tb::Touch* t, tb::Node*) {
            events.push_back("ended " + at(t->location));
        };
        touch->onTouchCancelled = [this](tb::Touch*, tb::Node*) { events.push_back("cancelled"); };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, layer);
        tb::KeyListener* keys = tb::KeyListener::create();
        keys->onKeyPressed = [this](int code, tb::Node*) {
            events.push_back("pressed " + std::to_string(code));
        };
        keys->onKeyReleased = [this, endOnBackRelease](int code, tb::Node*) {
            events.push_back("released " + std::to_string(code));
            // Ending on the release rather than the press lets both key events be written down
            // before the engine goes.
            if (endOnBackRelease) tb::Director::instance().end();
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
        // With an interval of 0 the callback runs once a frame, so "wait 1" adds 60.
        layer->schedule([this](float) { ++frames; }, 0, "count-frames");
    }
};

class DriverTest : public DriverFixture {
  protected:
    // The scene needs a running engine, so a failed start returns here before runScene, and gtest
    // then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(start());
        probe.runScene();
    }
    Probe probe;
};

TEST_F(DriverTest, TouchCommandsReachTheListenerAndTakeTheirFrames) {
    struct Case {
        const char* script;
        std::vector<std::string> events;
        int frames;
    };
    // A drag without a time takes 18 frames, which is 0.3 seconds at 60 frames a second. Over 90
    // units each frame moves 90 / 18 = 5, so the list runs "moved 5,0", "moved 10,0" and so on up
    // to "moved 90,0".
    const std::vector<std::string> defaultDrag = [] {
        std::vector<std::string> e{"began 0,0"};
        for (int i = 1; i <= 18; ++i)
            e.push_back("moved " + tb::formatNumber(i * 90.0 / 18) + ",0");
        e.push_back("ended 90,0");
        return e;
    }();
    // The last column is the number of frames the command itself steps. A drag of 0.05 seconds
    // takes 0.05 * 60 = 3 frames, each a third of the way: (20, 10), (40, 20), (60, 30). Single
    // touch and key commands step none, so their events must arrive without a frame running.
    const Case cases[] = {
        {"tap 100 200.5", {"began 100,200.5", "ended 100,200.5"}, 1},
        {"down 10 20\nmove 30 40\nup 50 60", {"began 10,20", "moved 30,40", "ended 50,60"}, 0},
        {"down 1 2\ncancel", {"began 1,2", "cancelled"}, 0},
        {"drag 0 0 60 30 0.05", {"began 0,0", "moved 20,10", "moved 40,20", "moved 60,30", "ended 60,30"}, 3},
        {"drag 0 0 90 0", defaultDrag, 18},
        {"key back", {"pressed 6", "released 6"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Assigning in place clears the events and frames but keeps the object's address, so
        // callbacks of the former scene still point at a live Probe. They would write into the
        // same list, so the exact comparison below also fails if the replaced scene still hears
        // input.
        probe = Probe();
        probe.runScene();
        run(c.script);
        EXPECT_EQ(probe.events, c.events);
        EXPECT_EQ(probe.frames, c.frames);
    }
}

TEST_F(DriverTest, WaitStepsRoundedFramesAndCommentsDoNothing) {
    // Times turn into frames at 60 a second, rounded to the nearest: 0.01 * 60 = 0.6 gives 1
    // frame, and 0.5 then 0.25 seconds give 30 + 15 = 45. In the last row just the wait before the
    // trailing comment counts, for 30.
    const std::pair<const char*, int> cases[] = {
        {"wait 1", 60},
        {"wait 0.01", 1},
        {"wait 0", 0},
        {"wait 0.5\nwait 0.25", 45},
        {"# nothing\n\n   \t\nwait 0.5 # half a second\n", 30},
    };
    for (const auto& [script, frames] : cases) {
        SCOPED_TRACE(script);
        // The scene stays the same for all rows, so the counter has to go back to 0 before each
        // script.
        probe.frames = 0;
        run(script);
        EXPECT_EQ(probe.frames, frames);
    }
    EXPECT_TRUE(tracedWith("error:").empty());
}

TEST_F(DriverTest, BadLinesTraceAnErrorAndStopTheScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "unknown command: jump"},
        {"tap 1", "tap needs X Y"},
        {"tap 1 two", "tap: not a number: two"},
        {"wait soon", "wait: not a number: soon"},
        {"wait -1", "wait: negative time: -1"},
        {"wait 40000000", "wait: time out of range: 40000000 (at most 86400 seconds)"},
        {"wait 1e308", "wait: time out of range: 1e308 (at most 86400 seconds)"},
        {"wait 86400.5", "wait: time out of range: 86400.5 (at most 86400 seconds)"},
        {"drag 1 2 3 4 1e300", "drag: time out of range: 1e300 (at most 86400 seconds)"},
        {"drag 1 2 3 4 -0.5", "drag: negative time: -0.5"},
        {"drag 1e39 2 3 4", "drag: coordinate out of range: 1e39"},
        {"tap 1 -1e39", "tap: coordinate out of range: -1e39"},
        {"move 1e300 0", "move: coordinate out of range: 1e300"},
        {"drag 1 2 3", "drag needs X1 Y1 X2 Y2 [S]"},
        {"key home", "key needs back"},
        {"dump all", "dump takes no arguments"},
        {"host getFoo 1", "host: no such query: getFoo"},
        {"host getOpenday soon", "host needs NAME VALUE|missing"},
        {"host-sound", "host-sound needs an integer N"},
        {"tap-tag 99", "tap-tag: no visible node with tag 99"},
        {"shot", "shot needs FILE"},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line);
        probe.events.clear();
        // The bad line comes second so that the reported number must be 2, and the tap after it
        // would leave events in the probe if the script went on.
        std::string script = std::string("wait 0\n") + line + "\ntap 5 5\n";
        EXPECT_FALSE(driver().runScript(script));
        // The error has to be the last entry, so nothing may be traced after it.
        EXPECT_EQ(driver().trace().back(), std::string("error: line 2: ") + error);
        EXPECT_TRUE(probe.events.empty()) << "the line after the error ran";
    }
}

TEST_F(DriverTest, BackgroundStopsTheFrameLoopAndSavesSettingsUntilForeground) {
    // The test calls no flush itself; the value has to be in the file by the time the background
    // script has run.
    tb::SettingsStore::instance().setIntegerForKey("probe", 7);
    run("background\nwait 1");
    // The same "wait 1" steps no frames in the background and 60 after foreground, so the wait
    // does not make up the missed ones later.
    EXPECT_EQ(probe.frames, 0);
    EXPECT_FALSE(tb::Director::instance().isAnimating());
    std::ifstream file(tb::SettingsStore::instance().filePath());
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_NE(saved.str().find("probe"), std::string::npos);
    run("foreground\nwait 1");
    EXPECT_EQ(probe.frames, 60);
}

TEST_F(DriverTest, EndOfTheEngineStopsTheScript) {
    // Replaces the scene from SetUp with one that ends the engine when a key is released.
    probe.runScene(true);
    // After the end the remaining lines are dropped without an error. The unknown command "jump"
    // would make runScript return false if it were still read.
    EXPECT_TRUE(driver().runScript("key back\ntap 1 1\ndump\njump"));
    EXPECT_TRUE(driver().ended());
    EXPECT_EQ(driver().trace().back(), "scene: end");
    EXPECT_EQ(probe.events, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(DriverTest, TapTagHitsTheTopmostVisibleNodeWithTheTag) {
    // Every node made here shares tag 5 and a 40x20 box, so only position, depth and visibility
    // decide which one tap-tag picks.
    auto tagged = [&](tb::Node* parent, tb::Vec2 pos, int z) {
        tb::Node* node = tb::Node::create();
        node->setTag(5);
        node->setContentSize({40, 20});
        node->setPosition(pos);
        parent->addChild(node, z);
        return node;
    };
    // With the anchor in the middle, the position (100, 100) is also the centre of the box, which
    // is where the tap should land.
    tb::Node* top = tagged(probe.layer, {100, 100}, 2);
    top->setAnchorPoint({0.5f, 0.5f});
    // The centre of the unturned box is (20, 10) from the anchor. A clockwise quarter turn makes
    // that (10, -20), so the tap is expected at (300 + 10, 200 - 20) = (310, 180).
    tb::Node* below = tagged(probe.layer, {300, 200}, 0);
    below->setRotation(90);       // box from (300, 160) to (320, 200)
    tagged(below, {-200, 0}, -1); // drawn before its parent, so under it
    // This node and the child of the hidden parent below have greater depths than the other two.
    // They would be hit first if the search ignored a node's own visibility or that of its parent.
    tagged(probe.layer, {500, 500}, 3)->setVisible(false);
    tb::Node* hiddenParent = tb::Node::create();
    hiddenParent->setVisible(false);
    probe.layer->addChild(hiddenParent, 4);
    tagged(hiddenParent, {600, 500}, 0);

    run("tap-tag 5");
    // With the top node hidden, the second tap must fall through to the next one in drawing order.
    top->setVisible(false);
    run("tap-tag 5");
    EXPECT_EQ(probe.events,
              (std::vector<std::string>{"began 100,100", "ended 100,100", "began 310,180", "ended 310,180"}));
}

// A node that names a picture and a text, like sprites and labels do.
class Captioned : public tb::Node {
  public:
    // The node goes to the autorelease pool before it is returned, so callers add it to a parent
    // and never delete it.
    static Captioned* create() {
        auto* n = new Captioned();
        n->autorelease();
        return n;
    }
    std::optional<std::string> dumpTexture() const override { return "ui/panel.png"; }
    // The line break is there to check escaping: the dump must write it as a backslash and an n,
    // to keep one line for each node.
    std::optional<std::string> dumpText() const override { return "two words\nand a line"; }
};

TEST_F(DriverTest, DumpListsTheRunningSceneInDrawingOrder) {
    // The children are added with depths 1, -1 and 0, and the dump must list them as -1, 0, 1. The
    // hidden one is listed too, with visible=0.
    tb::Node* front = tb::Node::create();
    front->setTag(2);
    front->setPosition(100, 50);
    front->setContentSize({40, 20});
    front->setAnchorPoint({0.5f, 0.5f});
    front->setScale(2, 1.5f);
    front->setRotation(90);
    probe.layer->addChild(front, 1);
    tb::Node* child = tb::Node::create();
    child->setPosition(10, 5);
    front->addChild(child);
    tb::Node* back = tb::Node::create();
    back->setTag(1);
    back->setOpacity(128);
    back->setColor({10, 20, 30});
    back->setFlippedX(true);
    back->setVisible(false);
    back->setRotation(12.5f);
    probe.layer->addChild(back, -1);
    probe.layer->addChild(Captioned::create());

    // The part of the line shared by nodes whose size, anchor, scale and other properties were
    // left at their defaults.
    std::string rest =
        " size=0x0 anchor=0,0 scale=1,1 rot=0 z=0 visible=1 opacity=255 color=255,255,255 flip=0";
    std::vector<std::string> expected = {
        "node 0 Scene tag=-1 pos=0,0 world=0,0 size=960x540 anchor=0,0 scale=1,1 rot=0 z=0 visible=1 "
        "opacity=255 "
        "color=255,255,255 flip=0",
        "node 1 Layer tag=-1 pos=0,0 world=0,0 size=960x540 anchor=0,0 scale=1,1 rot=0 z=0 visible=1 "
        "opacity=255 "
        "color=255,255,255 flip=0",
        "node 2 Node tag=1 pos=0,0 world=0,0 size=0x0 anchor=0,0 scale=1,1 rot=12.5 z=-1 visible=0 "
        "opacity=128 "
        "color=10,20,30 flip=1",
        "node 2 Captioned tag=-1 pos=0,0 world=0,0" + rest + " tex=ui/panel.png text=two words\\nand a line",
        "node 2 Node tag=2 pos=100,50 world=100,50 size=40x20 anchor=0.5,0.5 scale=2,1.5 rot=90 z=1 "
        "visible=1 "
        "opacity=255 color=255,255,255 flip=0",
        // (10, 5) - anchor (20, 10) scaled to (-20, -7.5), turned 90 degrees clockwise: (-7.5, 20).
        "node 3 Node tag=-1 pos=10,5 world=92.5,70" + rest,
    };
    EXPECT_EQ(driver().dumpLines(), expected);
    run("dump");
    // The trace already holds earlier lines, so only as many entries as were expected are taken
    // from its end.
    std::vector<std::string> traced(driver().trace().end() - expected.size(), driver().trace().end());
    EXPECT_EQ(traced, expected);

    // During a page turn the incoming scene is dumped.
    tb::Scene* next = tb::Scene::create();
    next->addChild(Captioned::create());
    // No frame runs after the call, so the dump has to follow the incoming scene from the very
    // start of the turn and leave the transition itself out.
    tb::Director::instance().replaceSceneWithPageTurn(next, 0.8f, false);
    // Two lines are the incoming scene and its one child; a transition node or the old scene would
    // add more.
    ASSERT_EQ(driver().dumpLines().size(), 2u);
    EXPECT_EQ(driver().dumpLines()[1].substr(0, 16), "node 1 Captioned");
}

TEST_F(DriverTest, HostCommandsReachTheInProcessHost) {
    run("host getOpenday 5\nhost getPkgType missing\nhost-sound 0");
    // The fourth argument would be the answer if the host had none, so 5 shows that the scripted
    // value arrived. A query set to "missing" must look as if the host did not have the method at
    // all.
    EXPECT_EQ(HostBridge::callInt(HostClass::SDK, "getOpenday", "()I", "no openday"), 5);
    EXPECT_FALSE(HostBridge::exists(HostClass::SDK, "getPkgType", "()I"));
    EXPECT_TRUE(traced("log: GameData::ControlSound  0"));
}

TEST_F(DriverTest, ShotWritesThePngOfTheCurrentFrame) {
    // The quad covers the whole 960x540 view, so the pixel in the middle must have its colour.
    probe.layer->addChild(FlatQuad::create({960, 540}, {30, 90, 200}));
    // The test does not create the shots folder, so the command has to.
    std::string file = writableDir() + "/shots/frame.png";
    run("shot " + file);
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 960);
    EXPECT_EQ(png->h, 540);
    // The loader may return another pixel layout. This format fixes the byte order as red, green,
    // blue, alpha on every platform, at 4 bytes a pixel, so the pitch divided by 4 is the row
    // length in pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<uint8_t> pixels(static_cast<uint8_t*>(rgba->pixels),
                                static_cast<uint8_t*>(rgba->pixels) + size_t(rgba->pitch) * rgba->h);
    EXPECT_EQ(pixelAt(pixels, rgba->pitch / 4, 480, 270), (Rgb{30, 90, 200}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);

    // No folder can be created under /proc, so the write must fail. A single command run outside a
    // script has no line to name, so its error carries no line number.
    EXPECT_FALSE(driver().run("shot /proc/no-such-dir/frame.png"));
    EXPECT_EQ(driver().trace().back(), "error: shot: cannot write /proc/no-such-dir/frame.png");
}

// Has no SetUp that starts a driver, so each test chooses its options first.
class DriverRunsTest : public DriverFixture {};

TEST_F(DriverRunsTest, OptionsReachTheEngine) {
    RunOptions options;
    // The view keeps a height of 540 and takes its width from the aspect ratio: 2160 / 1080 * 540
    // = 1080.
    options.width = 2160;
    options.height = 1080;
    options.clock = "2017-01-09T08:30:00";
    options.seed = 42;
    options.assets = writableDir();
    // The least the entry takes as packaged assets: a manifest and the menu's layout.
    std::ofstream(writableDir() + "/manifest.txt") << "ettambre_sy.json\t2\n";
    std::ofstream(writableDir() + "/ettambre_sy.json") << "{}";
    ASSERT_TRUE(start(options));
    // Drawn right after the start, before the test does anything else that could use up random
    // numbers, so that the value after the restart is comparable.
    double first = tb::random01();
    EXPECT_EQ(tb::Director::instance().getVisibleSize(), tb::Size(1080, 540));
    EXPECT_EQ(tb::Clock::instance().formatLocal("%Y-%m-%d %H:%M"), "2017-01-09 08:30");
    EXPECT_EQ(tb::FileLoader::instance().getWritablePath(), writableDir() + "/");
    auto* source = dynamic_cast<tb::DirectoryAssetSource*>(tb::FileLoader::instance().assetSource());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->root(), writableDir());
    ASSERT_TRUE(restart());
    EXPECT_EQ(tb::random01(), first) << "the same seed gives the same numbers";

    options.clock = "yesterday";
    std::string error;
    stop();
    // A clock that cannot be read makes start return null and fill in the message, instead of
    // falling back to another time.
    EXPECT_EQ(Driver::start(options, &error), nullptr);
    EXPECT_EQ(error, "the clock needs YYYY-MM-DDTHH:MM:SS, got yesterday");
}

// An app's package holds the assets as a zip: a run from the build's archive plays as one from the
// folder, line for line.
TEST_F(DriverRunsTest, ARunFromTheAssetsArchivePlaysAsOneFromTheFolder) {
    const char* archive = std::getenv("TAMBRE_ASSETS_ZIP");
    // A missing variable fails the test rather than skipping it, so the archive cannot go
    // unchecked unnoticed.
    ASSERT_NE(archive, nullptr);
    std::vector<std::vector<std::string>> traces;
    for (std::string assets : {std::string(archive), std::string(TAMBRE_DEFAULT_ASSETS)}) {
        SCOPED_TRACE(assets);
        // Each run gets its own empty directory, so settings saved by the first cannot change the
        // second.
        std::optional<TempDir> dir = TempDir::create("tambre-zip-run-");
        ASSERT_TRUE(dir);
        RunOptions options;
        options.assets = assets;
        options.writable = dir->path();
        // Seed and clock are fixed, which leaves the source of the assets as the only intended
        // difference between the two runs.
        options.seed = 3;
        options.clock = "2017-01-09T08:30:00";
        ASSERT_TRUE(start(options));
        run("wait 1\ntap-tag 10\nwait 1\ndump\nkey back\nwait 1\ndump");
        traces.push_back(driver().trace());
        stop();
    }
    EXPECT_EQ(traces[0], traces[1]);
    // Two traces without a scene dump could also be equal, so one of them must show that nodes
    // were really listed.
    EXPECT_TRUE(std::any_of(traces[0].begin(), traces[0].end(),
                            [](const std::string& line) { return line.starts_with("node "); }));
}

TEST_F(DriverRunsTest, SavedDataSurvivesASecondRunOnTheSameDirectory) {
    ASSERT_TRUE(start());
    GameData::sharedGameData()->setBackGroundMusic(false);
    // The flush comes before the restart, because the second run is to find the value in the saved
    // file.
    GameData::sharedGameData()->Doflush();
    ASSERT_TRUE(restart());
    EXPECT_FALSE(GameData::sharedGameData()->getBackGroundMusic());
    EXPECT_TRUE(std::filesystem::exists(tb::SettingsStore::instance().filePath()));
}

// A Java process hands the Driver its own channel and delivers the music callback itself.
TEST_F(DriverRunsTest, TheSetupsChannelAndMusicCallbackReplaceTheInProcessHosts) {
    // The setup holds a plain pointer to this host, and the callback refers to the vector below.
    // Both are declared before the driver so that they are destroyed after it.
    InProcessHost other;
    std::vector<int> delivered;
    Driver::Setup setup;
    setup.channel = &other;
    setup.hostSound = [&delivered](int code) { delivered.push_back(code); };
    RunOptions options;
    options.writable = writableDir();
    std::string error;
    std::unique_ptr<Driver> d = Driver::start(options, std::move(setup), &error);
    ASSERT_TRUE(d) << error;
    ASSERT_TRUE(d->runScript("tap-tag 10\nwait 1\nhost-sound 0\nhost-sound 1"));
    EXPECT_TRUE(std::any_of(other.calls().begin(), other.calls().end(),
                            [](const InProcessHost::Call& call) { return call.name == "info"; }));
    // The driver's own host must stay unused once another channel is given, otherwise calls would
    // be split between the two.
    EXPECT_TRUE(d->host().calls().empty());
    EXPECT_EQ(delivered, (std::vector<int>{0, 1}));
    // With a callback set, the driver must not deliver the sound code to GameData as well, or a
    // process that does so itself would handle it twice.
    EXPECT_EQ(std::count(d->trace().begin(), d->trace().end(), "log: GameData::ControlSound  0"), 0);
}

TEST_F(DriverRunsTest, AFreshTemporaryDirectoryIsUsedAndRemovedWhenNoneIsGiven) {
    std::string error;
    RunOptions options;
    std::string dir;
    {
        std::unique_ptr<Driver> d = Driver::start(options, &error);
        ASSERT_TRUE(d) << error;
        // Copied out because the driver is gone by the time the path is checked again. The inner
        // block destroys the driver, and that must remove the directory.
        dir = d->writableDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(d->writableDir().back(), '/');
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

} // namespace
