#include "app/PlatformEntry.h"

#include "desktop/driver/NodeDump.h"
#include "desktop/driver/RunOptions.h"
#include "desktop/driver/TempDir.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/InProcessHost.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace {

using Layout = tb::OffscreenView::Layout;

class PlatformEntryTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = TempDir::create("tambre-platform-"); }
    void TearDown() override { platform.stop(); }

    PlatformEntry::Config config(int width = 960, int height = 540) {
        PlatformEntry::Config c;
        c.assets = RunOptions().assetsDir();
        c.writable = dir->path() + "/files";
        c.width = width;
        c.height = height;
        c.channel = &host;
        c.recordTrace = true;
        c.logToStderr = false;
        c.onEnd = [this] { ++ends; };
        return c;
    }
    bool start(PlatformEntry::Config c) {
        std::string error;
        const bool started = platform.start(std::move(c), &error);
        EXPECT_TRUE(started) << error;
        return started;
    }
    // Frames of 1/60 s at this size, the last one drawn into `pixels`; false when the library ended.
    bool frames(int n, int width, int height) {
        pixels.assign(size_t(width) * size_t(height), SENTINEL);
        for (int i = 1; i <= n; ++i) {
            void* into = i == n ? pixels.data() : nullptr;
            if (!platform.frame(1.0 / 60, width, height, into, pixels.size() * 4, Layout::Argb).stepped())
                return false;
        }
        return true;
    }
    // Where the node with the tag shows, in frame pixels.
    static tb::Vec2 pixelOf(int tag) {
        tb::Director& director = tb::Director::instance();
        tb::Node* node = NodeDump::topmostVisibleWithTag(*director.getRunningScene(), tag);
        EXPECT_NE(node, nullptr) << "no node with tag " << tag;
        if (!node) return {};
        return director.viewFor(director.getVisibleSize(), director.getFrameSize())
            .toPixels(NodeDump::worldCentre(*node));
    }
    void tapTag(int tag) {
        const tb::Vec2 at = pixelOf(tag);
        platform.touch(PlatformEntry::DOWN, 0, at.x, at.y);
        platform.touch(PlatformEntry::UP, 0, at.x, at.y);
    }
    static bool traced(const std::string& line) {
        const std::vector<std::string>& lines = tb::Trace::instance().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    static constexpr uint32_t SENTINEL = 0x12345678;
    std::optional<TempDir> dir;
    InProcessHost host;
    PlatformEntry platform;
    std::vector<uint32_t> pixels;
    int ends = 0;
};

// Into the same pixels frame after frame only what changed is drawn (and said where), nothing when
// nothing did; what they hold then is the frame other pixels get drawn whole, in either layout, and
// rows a stride apart keep the bytes between them.
TEST_F(PlatformEntryTest, TheSamePixelsAreDrawnOnlyWhereTheFrameChanged) {
    constexpr int W = 960, H = 540;
    ASSERT_TRUE(start(config(W, H)));
    for (Layout layout : {Layout::Argb, Layout::Rgba}) {
        std::vector<uint32_t> kept(size_t(W) * H, SENTINEL);
        FrameResult first = platform.frame(1.0 / 60, W, H, kept.data(), kept.size() * 4, layout);
        ASSERT_TRUE(first.isDrawn());
        EXPECT_EQ(first.changed(), (FrameResult::Rect{0, 0, W, H}));
        int partial = 0;
        for (int i = 0; i < 90; ++i) {
            if (i == 30) tapTag(10); // the challenge: a page turn, then the game
            const FrameResult r = platform.frame(1.0 / 60, W, H, kept.data(), kept.size() * 4, layout);
            ASSERT_TRUE(r.isDrawn() || r.isUnchanged()) << r.code();
            const FrameResult::Rect c = r.changed();
            if (r.isDrawn() && c.width * c.height < W * H) ++partial;
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= W && c.y + c.height <= H);
        }
        EXPECT_GT(partial, 0) << "some frames draw only what changed";
        // Once its pictures are made at this size, a frame of no time changes nothing.
        bool still = false;
        for (int i = 0; i < 4 && !still; ++i)
            still = platform.frame(0, W, H, kept.data(), kept.size() * 4, layout).isUnchanged();
        EXPECT_TRUE(still);

        std::vector<uint32_t> fresh(kept.size(), SENTINEL);
        ASSERT_EQ(platform.frame(0, W, H, fresh.data(), fresh.size() * 4, layout).changed(),
                  (FrameResult::Rect{0, 0, W, H}));
        EXPECT_EQ(kept, fresh);
        constexpr size_t STRIDE = W + 7; // in pixels
        std::vector<uint32_t> strided(STRIDE * H, SENTINEL);
        // Another stride is another target: its first frames make its pictures' copies anew.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(
                platform.frame(0, W, H, strided.data(), strided.size() * 4, layout, STRIDE * 4).stepped());
        for (int y = 0; y < H; ++y) {
            ASSERT_TRUE(
                std::equal(fresh.begin() + y * W, fresh.begin() + (y + 1) * W, strided.begin() + y * STRIDE));
            ASSERT_EQ(
                std::count(strided.begin() + y * STRIDE + W, strided.begin() + (y + 1) * STRIDE, SENTINEL),
                7);
        }
        platform.key(PlatformEntry::KEY_DOWN, PlatformEntry::ANDROID_BACK);
        platform.key(PlatformEntry::KEY_UP, PlatformEntry::ANDROID_BACK);
        ASSERT_TRUE(frames(90, W, H));
    }
}

TEST_F(PlatformEntryTest, PlaysTheMenuThroughPixelsTouchesAndKeys) {
    ASSERT_TRUE(start(config(1280, 720)));
    ASSERT_TRUE(frames(60, 1280, 720));
    EXPECT_TRUE(traced("scene: running LevelLayer"));
    EXPECT_TRUE(traced("audio: music-play snd/bg.mp3 loop=1"));
    EXPECT_GT(std::set<uint32_t>(pixels.begin(), pixels.end()).size(), 100u) << "the menu is drawn";
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), SENTINEL), 0);

    // The same frame in both layouts: bytes R, G, B, A and ints 0xAARRGGBB.
    std::vector<unsigned char> rgba(size_t(1280) * 720 * 4);
    ASSERT_TRUE(platform.frame(0, 1280, 720, rgba.data(), rgba.size(), Layout::Rgba).isDrawn());
    ASSERT_TRUE(platform.frame(0, 1280, 720, pixels.data(), pixels.size() * 4, Layout::Argb).isDrawn());
    for (size_t i : {size_t(0), size_t(640 + 360 * 1280), pixels.size() - 1}) {
        const unsigned char* p = &rgba[i * 4];
        EXPECT_EQ(pixels[i], uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) << i;
    }

    // The challenge's button by its pixels, then the back key (Android's 4); other keys do nothing.
    tapTag(10);
    ASSERT_TRUE(frames(60, 1280, 720));
    EXPECT_TRUE(traced("scene: running GameTopLayer"));
    EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.info (I)V 1001"));
    platform.key(PlatformEntry::KEY_DOWN, 3);
    platform.key(PlatformEntry::KEY_UP, 3);
    ASSERT_TRUE(frames(5, 1280, 720));
    EXPECT_FALSE(traced("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"));
    platform.key(PlatformEntry::KEY_DOWN, PlatformEntry::ANDROID_BACK);
    platform.key(PlatformEntry::KEY_UP, PlatformEntry::ANDROID_BACK);
    ASSERT_TRUE(frames(60, 1280, 720));
    EXPECT_TRUE(traced("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"));
}

TEST_F(PlatformEntryTest, ASizeChangeBetweenFramesIsDrawnAtTheNewSizeAssetsFromTheZip) {
    const char* archive = std::getenv("TAMBRE_ASSETS_ZIP");
    ASSERT_NE(archive, nullptr) << "TAMBRE_ASSETS_ZIP names the build's assets archive";
    PlatformEntry::Config zipped = config();
    zipped.assets = archive;
    ASSERT_TRUE(start(std::move(zipped)));
    ASSERT_TRUE(frames(30, 960, 540));
    ASSERT_TRUE(frames(1, 1280, 540));
    EXPECT_EQ(tb::Director::instance().getFrameSize().width, 1280);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), SENTINEL), 0);
    // The menu made for the new shape after a game lays out 1280 points wide.
    tapTag(10);
    ASSERT_TRUE(frames(60, 1280, 540));
    platform.key(PlatformEntry::KEY_DOWN, PlatformEntry::ANDROID_BACK);
    platform.key(PlatformEntry::KEY_UP, PlatformEntry::ANDROID_BACK);
    ASSERT_TRUE(frames(90, 1280, 540));
    EXPECT_EQ(tb::Director::instance().getVisibleSize().width, 1280);
}

TEST_F(PlatformEntryTest, TheEndIsReportedOnceAndASecondStartPlaysAgainOnTheSavedSettings) {
    HostConfig lacking;
    lacking.missing = {"com/korvanti/tambre/PellowActivity.backButtonClicked"};
    host = InProcessHost(lacking);
    ASSERT_TRUE(start(config()));
    ASSERT_TRUE(frames(60, 960, 540));
    tapTag(102); // music off
    ASSERT_TRUE(frames(5, 960, 540));
    platform.key(PlatformEntry::KEY_DOWN, PlatformEntry::ANDROID_BACK);
    platform.key(PlatformEntry::KEY_UP, PlatformEntry::ANDROID_BACK);
    EXPECT_FALSE(frames(5, 960, 540));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(traced("scene: end"));
    EXPECT_FALSE(platform.running());
    EXPECT_TRUE(platform.frame(1.0 / 60, 960, 540, nullptr, 0, Layout::Argb).isEnded());
    EXPECT_EQ(ends, 1);

    platform.stop();
    ASSERT_TRUE(start(config()));
    ASSERT_TRUE(frames(60, 960, 540));
    EXPECT_TRUE(platform.running());
    EXPECT_TRUE(traced("scene: running LevelLayer"));
    EXPECT_FALSE(traced("audio: music-play snd/bg.mp3 loop=1")) << "the music switch stayed off";
}

TEST_F(PlatformEntryTest, BadStartsAndBuffersAreRefusedWithTheReason) {
    std::filesystem::create_directories(dir->path() + "/empty");
    std::ofstream(dir->path() + "/damaged.zip") << "PK\x03\x04 not an archive";
    const std::string assets = RunOptions().assetsDir();
    const std::string file = dir->path() + "/damaged.zip";
    struct Case {
        std::string assets;
        int width, height;
        std::string clock, reason, writable = "";
    } cases[] = {
        {assets, 960, 540, "", "cannot use " + file + " as the writable folder", file},
        {dir->path() + "/none", 960, 540, "", "no assets folder at " + dir->path() + "/none"},
        {dir->path() + "/empty", 960, 540, "", "the assets folder " + dir->path() + "/empty is empty"},
        {dir->path() + "/damaged.zip", 960, 540, "",
         "cannot read the assets archive " + dir->path() + "/damaged.zip: "},
        {assets, 0, 540, "", "the frame size 0x540 has no pixels"},
        {assets, 20000, 540, "", "the frame size 20000x540 is larger than 16384 pixels a side"},
        {assets, 960, 540, "2026-06-01", "the clock needs YYYY-MM-DDTHH:MM:SS, got 2026-06-01"},
        {assets + std::string("\0/elsewhere", 11), 960, 540, "", "the assets path holds a NUL byte"},
        {assets, 960, 540, "", "the writable folder's path holds a NUL byte",
         dir->path() + std::string("/files\0/elsewhere", 17)},
        {dir->path() + "/menu-only", 960, 540, "",
         "the assets at " + dir->path() + "/menu-only hold no manifest.txt: not the packaged assets"},
        {dir->path() + "/manifest-only", 960, 540, "",
         "the assets at " + dir->path() + "/manifest-only hold no ettambre_sy.json: not the packaged assets"},
        {assets, 960, 540, "", "cannot keep the saved data in /proc/: ", "/proc"},
        {assets, 960, 540, "",
         "cannot keep the saved data in " + dir->path() + "/taken/: " + dir->path() +
             "/taken/UserDefault.xml is not a file",
         dir->path() + "/taken"},
    };
    std::filesystem::create_directories(dir->path() + "/menu-only");
    std::ofstream(dir->path() + "/menu-only/ettambre_sy.json") << "{}";
    std::filesystem::create_directories(dir->path() + "/manifest-only");
    std::ofstream(dir->path() + "/manifest-only/manifest.txt") << "ettambre_sy.json\t2\n";
    std::filesystem::create_directories(dir->path() + "/taken/UserDefault.xml");
    for (const Case& c : cases) {
        PlatformEntry::Config bad = config(c.width, c.height);
        bad.assets = c.assets;
        bad.clock = c.clock;
        if (!c.writable.empty()) bad.writable = c.writable;
        std::string error;
        EXPECT_FALSE(platform.start(std::move(bad), &error)) << c.reason;
        EXPECT_EQ(error.substr(0, c.reason.size()), c.reason);
        EXPECT_EQ(platform.frame(1.0 / 60, 960, 540, nullptr, 0, Layout::Argb),
                  FrameResult::notDrawn(FrameResult::Reason::NotStarted));
    }
    ASSERT_TRUE(start(config()));
    std::string error;
    EXPECT_FALSE(platform.start(config(), &error));
    EXPECT_EQ(error, "the library is running already");
    EXPECT_FALSE(std::filesystem::exists(dir->path() + "/files/UserDefault.xml.tmp-check-"))
        << "the writable folder's check leaves nothing behind";
    // Pixels the frame cannot be drawn into are left as they are, with the reason; the game goes on.
    using Reason = FrameResult::Reason;
    std::vector<uint32_t> small(100, SENTINEL), whole(size_t(960) * 540, SENTINEL);
    const struct {
        uint32_t* pixels;
        size_t bytes;
        int width, height;
        FrameResult result;
    } buffers[] = {
        {nullptr, 0, 960, 540, FrameResult::notDrawn(Reason::NoPixels)},
        {whole.data(), whole.size() * 4, 0, 540, FrameResult::notDrawn(Reason::BadSize)},
        {whole.data(), whole.size() * 4, -960, -540, FrameResult::notDrawn(Reason::BadSize)},
        {whole.data(), whole.size() * 4, 100000, 1, FrameResult::notDrawn(Reason::BadSize)},
        {small.data(), small.size() * 4, 960, 540, FrameResult::notDrawn(Reason::SmallBuffer)},
        {whole.data(), whole.size() * 4 - 1, 960, 540, FrameResult::notDrawn(Reason::SmallBuffer)},
        {whole.data(), whole.size() * 4, 960, 540, FrameResult::drawn({0, 0, 960, 540})},
    };
    for (const auto& b : buffers) {
        SCOPED_TRACE(std::to_string(b.width) + "x" + std::to_string(b.height) + " in " +
                     std::to_string(b.bytes));
        std::vector<uint32_t> before(b.pixels ? b.pixels : small.data(),
                                     b.pixels ? b.pixels + b.bytes / 4 : small.data());
        EXPECT_EQ(platform.frame(1.0 / 60, b.width, b.height, b.pixels, b.bytes, Layout::Argb), b.result);
        if (b.pixels && !b.result.isDrawn()) {
            EXPECT_TRUE(std::equal(before.begin(), before.end(), b.pixels)) << "left as it was";
        }
    }
    EXPECT_EQ(std::count(whole.begin(), whole.end(), SENTINEL), 0);
    EXPECT_EQ(tb::Director::instance().getFrameSize(), tb::Size(960, 540)) << "no bad size applied";
    EXPECT_TRUE(traced("log: Offscreen: a 960x540 frame does not fit in 400 bytes"));
}

// Frame times a host may get wrong count as none (NaN, infinities, negatives) or as the longest
// frame (a huge one): the page turn into a game and back takes its 0.8 s of good frames, the game
// runs between, and the menu looks as it does after the good frames alone.
TEST_F(PlatformEntryTest, HostileFrameTimesCountAsNoneOrAsTheLongestFrame) {
    auto fixed = [this] {
        PlatformEntry::Config c = config();
        c.clock = "2026-06-01T09:00:00";
        c.seed = 1;
        return c;
    };
    auto menuDump = [] { return NodeDump::lines(*tb::Director::instance().getRunningScene()); };
    ASSERT_TRUE(start(fixed()));
    ASSERT_TRUE(frames(90, 960, 540));
    const std::vector<std::string> menu = menuDump();
    platform.stop();

    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds, counts;
    } cases[] = {{std::nan(""), 0}, {inf, 0}, {-inf, 0}, {-1, 0}, {-1e9, 0}, {-0.0, 0}, {1e9, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        ASSERT_TRUE(start(fixed()));
        // Good and hostile frames in turn; how many of each pair it takes to see the line.
        auto pairsUntil = [&](const std::string& line, int limit) {
            const size_t seen =
                std::count(tb::Trace::instance().lines().begin(), tb::Trace::instance().lines().end(), line);
            for (int pair = 1; pair <= limit; ++pair) {
                EXPECT_TRUE(platform.frame(c.seconds, 960, 540, nullptr, 0, Layout::Argb).stepped());
                EXPECT_TRUE(platform.frame(1.0 / 60, 960, 540, nullptr, 0, Layout::Argb).stepped());
                const std::vector<std::string>& lines = tb::Trace::instance().lines();
                if (size_t(std::count(lines.begin(), lines.end(), line)) > seen) return pair;
            }
            return 0;
        };
        for (int i = 0; i < 90; ++i) {
            platform.frame(c.seconds, 960, 540, nullptr, 0, Layout::Argb);
            platform.frame(1.0 / 60, 960, 540, nullptr, 0, Layout::Argb);
        }
        if (c.counts == 0) {
            EXPECT_EQ(menuDump(), menu) << "the menu as after its good frames";
        }
        const int turn = int(std::ceil(0.8 / (1.0 / 60 + c.counts)));
        tapTag(10);
        EXPECT_NEAR(pairsUntil("scene: running GameTopLayer", 100), turn, 1);
        // The game takes a tap on one of its pictures once its four seconds of countdown are over.
        for (int i = 0; i < int(std::ceil(4.2 / (1.0 / 60 + c.counts))); ++i) {
            platform.frame(c.seconds, 960, 540, nullptr, 0, Layout::Argb);
            platform.frame(1.0 / 60, 960, 540, nullptr, 0, Layout::Argb);
        }
        tapTag(205);
        EXPECT_EQ(pairsUntil("log: GameTopLayer>>>>>>>>>>>>>>>>>> click", 2), 1);
        platform.key(PlatformEntry::KEY_DOWN, PlatformEntry::ANDROID_BACK);
        platform.key(PlatformEntry::KEY_UP, PlatformEntry::ANDROID_BACK);
        EXPECT_NEAR(pairsUntil("scene: running LevelLayer", 100), turn, 1) << "home leads back";
        EXPECT_TRUE(platform.running());
        platform.stop();
    }
}

// The host's music callback while no library runs makes and writes nothing; its last pause holds
// for the next start, a resume drops it.
TEST_F(PlatformEntryTest, AMusicPauseFromTheHostWhileStoppedHoldsForTheNextStart) {
    GameData::ControlSound(0);
    EXPECT_FALSE(std::filesystem::exists(dir->path() + "/files")) << "nothing written";
    ASSERT_TRUE(start(config()));
    const std::vector<std::string>& lines = tb::Trace::instance().lines();
    auto played = std::find(lines.begin(), lines.end(), "audio: music-play snd/bg.mp3 loop=1");
    ASSERT_NE(played, lines.end());
    EXPECT_NE(std::find(played, lines.end(), "audio: music-pause"), lines.end()) << "begins paused";
    platform.stop();

    GameData::ControlSound(0);
    GameData::ControlSound(1);
    ASSERT_TRUE(start(config()));
    ASSERT_TRUE(frames(5, 960, 540));
    EXPECT_TRUE(traced("audio: music-play snd/bg.mp3 loop=1"));
    EXPECT_FALSE(traced("audio: music-pause"));
}

// A process may exit with the library started, as a Java host's does on System.exit or when its
// main returns: the natives keep their entry for good, and no other static needs it at exit.
TEST(PlatformEntryExit, AProcessExitsCleanlyWithTheLibraryStarted) {
    std::optional<TempDir> dir = TempDir::create("tambre-exit-");
    EXPECT_EXIT(
        {
            auto* kept = new PlatformEntry;
            InProcessHost* host = new InProcessHost;
            PlatformEntry::Config c;
            c.assets = RunOptions().assetsDir();
            c.writable = dir->path();
            c.channel = host;
            c.logToStderr = false;
            std::string error;
            if (!kept->start(std::move(c), &error)) std::_Exit(3);
            std::vector<uint32_t> pixels(size_t(960) * 540);
            for (int i = 0; i < 60; ++i)
                kept->frame(1.0 / 60, 960, 540, pixels.data(), pixels.size() * 4, Layout::Argb);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A burst of taps on the music button within the input queue's cap: each frame takes a budget of
// them, so no frame does two thousand toggles (each saves the settings and switches the music), and
// every tap still toggles once.
TEST_F(PlatformEntryTest, ABurstOfTapsIsSpreadOverFramesAndEveryTapCounts) {
    ASSERT_TRUE(start(config()));
    ASSERT_TRUE(frames(60, 960, 540));
    const tb::Vec2 at = pixelOf(102);
    // The music's stops and starts so far.
    auto count = [](bool stops) {
        const std::vector<std::string>& lines = tb::Trace::instance().lines();
        return std::count_if(lines.begin(), lines.end(), [stops](const std::string& line) {
            return stops ? line == "audio: music-stop" : line.starts_with("audio: music-play ");
        });
    };
    const long stops = count(true), plays = count(false);
    constexpr int TAPS = 2000;
    for (int i = 0; i < TAPS; ++i) {
        platform.touch(PlatformEntry::DOWN, 0, at.x, at.y);
        platform.touch(PlatformEntry::UP, 0, at.x, at.y);
    }
    ASSERT_TRUE(frames(1, 960, 540));
    EXPECT_LE(count(true) - stops + count(false) - plays, long(tb::InputQueue::FRAME_BUDGET / 2));
    ASSERT_TRUE(frames(2 * TAPS / int(tb::InputQueue::FRAME_BUDGET) + 1, 960, 540));
    // Off, on, off, on...: an even number of taps leaves the music playing.
    EXPECT_EQ(count(true) - stops, TAPS / 2);
    EXPECT_EQ(count(false) - plays, TAPS / 2);
}

} // namespace
