/*
 * Drives the engine's process-wide singletons away from their starting state, calls
 * EngineRuntime::reset() and checks that they answer as they would in a new process. The
 * singletons keep their state from one test to the next within a process, so the tests here finish
 * with another reset, and the last two start with one as well. The later tests cover settings held
 * in memory until a file is opened, and the bounded log capture.
 */
#include "engine/runtime/EngineRuntime.h"

#include "desktop/driver/TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "tests/support/CoreTestKit.h"
#include "tests/support/GfxTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(EngineRuntime, ResetLeavesWhatAFreshProcessHas) {
    std::optional<TempDir> dir = TempDir::create("tambre-runtime-");
    ASSERT_TRUE(dir);
    const std::string picture = dir->path() + "/pic.png";
    std::ofstream(picture, std::ios::binary) << gfxtest::pngBytes(2, 2);

    // Every piece of process-wide state away from its start.
    bool alive = false;
    tb::Scene* scene = tb::Scene::create();
    scene->addChild(ProbeNode::create("probe", nullptr, &alive));
    tb::Director::instance().runWithScene(scene);
    tb::Director::instance().setFrameSize({1280, 540});
    ASSERT_NE(tb::TextureCache::instance().addImage(picture), nullptr);
    tb::AudioEngine::instance().playBackgroundMusic("bg.mp3", true);
    tb::FileLoader& files = tb::FileLoader::instance();
    files.setAssetSource(std::make_unique<tb::DirectoryAssetSource>(dir->path()));
    files.setSearchPaths({dir->path()});
    files.setWritablePath(dir->path());
    files.setContentFilter([](const std::string&, unsigned char*, size_t) {});
    tb::SettingsStore::instance().open(tb::SettingsStore::fileIn(dir->path()));
    ASSERT_TRUE(tb::Clock::instance().fixFromString("2017-01-09T08:30:00"));
    tb::seedRandom(1);
    const double seeded = tb::random01();
    // Seeding again rewinds the generator, so the next draw would equal seeded if reset left it
    // alone; the check after the reset expects a different number.
    tb::seedRandom(1);
    std::vector<std::string> sunk;
    // The sink holds a reference to the local sunk, so it must be gone before this test returns;
    // the reset drops it.
    tb::Trace::instance().setSink([&](const std::string& line) { sunk.push_back(line); });
    tb::Trace::instance().setRecording(false);
    tb::LogCapture::instance().setEchoToStderr(false);
    tb::log("before");
    tb::Director::instance().step(1.0 / 60);

    tb::EngineRuntime::reset();

    EXPECT_FALSE(alive);
    EXPECT_EQ(tb::Director::instance().getRunningScene(), nullptr);
    EXPECT_EQ(tb::Director::instance().getFrameSize().width, 960);
    EXPECT_EQ(tb::TextureCache::instance().getTextureForKey(picture), nullptr);
    EXPECT_FALSE(tb::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_NE(dynamic_cast<tb::RecordingAudioBackend*>(&tb::AudioEngine::instance().backend()), nullptr);
    // files was taken before the reset and is still used here: the singleton is restored in place,
    // so references to it stay valid.
    EXPECT_EQ(files.assetSource(), nullptr);
    EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{"assets/"});
    EXPECT_EQ(files.getWritablePath(), "");
    EXPECT_EQ(tb::SettingsStore::instance().filePath(), "");
    EXPECT_FALSE(tb::Clock::instance().isFixed());
    EXPECT_NE(tb::random01(), seeded);
    EXPECT_TRUE(tb::LogCapture::instance().lines().empty());
    EXPECT_TRUE(tb::LogCapture::instance().echoToStderr());

    // Reset switched the echo back on. The next line must reach the trace's own list, which shows
    // recording is on again, and must not reach sunk, which shows the sink is gone.
    tb::LogCapture::instance().setEchoToStderr(false);
    tb::log("after");
    EXPECT_EQ(sunk, std::vector<std::string>{"log: before"});
    EXPECT_EQ(tb::Trace::instance().lines(), std::vector<std::string>{"log: after"});
    tb::EngineRuntime::reset();
}

TEST(EngineRuntime, SettingsWithoutAFileStayInMemory) {
    std::optional<TempDir> dir = TempDir::create("tambre-runtime-");
    ASSERT_TRUE(dir);
    tb::EngineRuntime::reset();
    tb::FileLoader::instance().setWritablePath(dir->path()); // no longer where the store looks
    tb::SettingsStore& store = tb::SettingsStore::instance();
    store.setIntegerForKey("n", 3);
    store.sync();
    EXPECT_EQ(store.getIntegerForKey("n"), 3);
    EXPECT_TRUE(std::filesystem::is_empty(dir->path()));

    // Opening a file replaces the values held in memory, so n is gone; the write that follows
    // creates UserDefault.xml without a sync().
    store.open(tb::SettingsStore::fileIn(dir->path()));
    EXPECT_FALSE(store.hasKey("n"));
    store.setIntegerForKey("n", 4);
    EXPECT_TRUE(std::filesystem::exists(dir->path() + "/UserDefault.xml"));
    tb::EngineRuntime::reset();
}

TEST(EngineRuntime, LogCaptureKeepsTheLastLines) {
    tb::EngineRuntime::reset();
    tb::LogCapture& capture = tb::LogCapture::instance();
    capture.setEchoToStderr(false);
    tb::Trace::instance().setRecording(false);
    for (size_t i = 0; i < tb::LogCapture::LIMIT + 5; ++i)
        tb::log("line %zu", i);
    ASSERT_EQ(capture.lines().size(), tb::LogCapture::LIMIT);
    EXPECT_EQ(capture.lines().front(), "line 5");
    EXPECT_EQ(capture.lines().back(), "line " + std::to_string(tb::LogCapture::LIMIT + 4));
    tb::EngineRuntime::reset();
}

} // namespace
