// The heard backend on the engine's mixer with the packaged sounds, read through the file loader:
// the menu's music and an effect sound, an effect is decoded once, what cannot be read or decoded is
// logged and skipped, and a backend that goes stops what it played.
#include "engine/audio/MixerBackend.h"

#include "engine/base/Log.h"
#include "engine/io/AssetSource.h"
#include "engine/io/FileLoader.h"
#include "engine/runtime/EngineRuntime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The mixer belongs to the fixture while each test makes its backend as a local, so the mixer
// outlives the backend and can still be pulled once the backend has gone.
class MixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tb::EngineRuntime::reset();
        std::string error;
        const char* assets = std::getenv("TAMBRE_ASSETS");
        auto source = tb::AssetSource::open(assets ? assets : "", &error);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its sounds.
        ASSERT_NE(source, nullptr) << error;
        tb::FileLoader::instance().setAssetSource(std::move(source));
        tb::FileLoader::instance().setSearchPaths({"assets/"});
        tb::LogCapture::instance().clear();
    }
    void TearDown() override {
        // The test's backend is already destroyed here; one more pull lets the mixer act on the
        // commands it left behind.
        mixer_.pull(pcm_.data(), 256, 44100, 2);
        tb::EngineRuntime::reset();
    }

    // The loudest sample of the next `frames` frames.
    int loudest(size_t frames = 4410) {
        // Pulls whole blocks of 256 frames, so the count is rounded up: 4410 frames take 18
        // blocks, 4608 frames. Each call moves the mix on by that much.
        int most = 0;
        for (size_t done = 0; done < frames; done += 256) {
            mixer_.pull(pcm_.data(), 256, 44100, 2);
            for (int16_t s : pcm_)
                most = std::max(most, std::abs(int(s)));
        }
        return most;
    }
    static bool logged(const std::string& text) {
        for (const std::string& line : tb::LogCapture::instance().lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    tb::Mixer mixer_;
    std::vector<int16_t> pcm_ = std::vector<int16_t>(2 * 256);
};

TEST_F(MixerBackendTest, PlaysTheMenusMusicAndAnEffect) {
    tb::MixerBackend audio(mixer_);
    audio.playMusic("snd/bg.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_GT(loudest(), 1000);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(loudest(), 0);
    // The music is still paused, so what loudest() hears next is the effect alone.
    EXPECT_GT(audio.playEffect("snd/sound 184.mp3", 1, 0, 1), 0u);
    EXPECT_GT(loudest(), 1000);
    audio.playEffect("snd/sound 184.mp3", 1, 0, 1);
    EXPECT_EQ(audio.effects().size(), 1u) << "decoded once";
    // The effects have to be silenced before the music resumes, or the last check could be met by
    // an effect.
    audio.stopAllEffects();
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_GT(loudest(), 1000);
}

TEST_F(MixerBackendTest, WhatCannotBeReadOrDecodedIsLoggedAndSkipped) {
    const fs::path junk = fs::temp_directory_path() / ("tambre-junk-" + std::to_string(::getpid()) + ".mp3");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the backend reads them.
    std::ofstream(junk, std::ios::binary) << std::string(5000, 'x');
    tb::MixerBackend audio(mixer_);
    audio.playMusic("snd/bg.mp3", true);
    EXPECT_EQ(audio.playEffect("snd/none.mp3", 1, 0, 1), 0u);
    EXPECT_TRUE(logged("Mixer: cannot read effect snd/none.mp3"));
    EXPECT_EQ(audio.playEffect(junk.string(), 1, 0, 1), 0u);
    EXPECT_TRUE(logged("Mixer: cannot decode effect " + junk.string()));
    audio.playMusic("snd/none.mp3", true);
    EXPECT_TRUE(logged("Mixer: cannot read music snd/none.mp3"));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(loudest(), 0) << "a music that cannot play stops the one before, as a new one would";
    fs::remove(junk);
}

TEST_F(MixerBackendTest, ABackendThatGoesStopsWhatItPlayed) {
    {
        // The inner scope destroys the backend while the mixer lives on; the sound heard inside it
        // shows that the silence afterwards comes from the destruction.
        tb::MixerBackend audio(mixer_);
        audio.playMusic("snd/bg.mp3", true);
        audio.playEffect("snd/sound 184.mp3", 1, 0, 1);
        EXPECT_GT(loudest(), 0);
    }
    EXPECT_EQ(loudest(), 0);
}

} // namespace
