/*
 * Drives the SDL_mixer audio backend against a real mixer opened on SDL's dummy driver, so the
 * tests run without sound hardware. Every test gets its own backend and a two-second tone written
 * to a scratch directory. Results are read three ways: from the backend's return values, from
 * SDL_mixer's global state, and from the captured log, which is cleared before a step whose
 * message matters. Sounds come from disk, or in one test from an in-memory asset source installed
 * in the shared file loader.
 */
#include "engine/base/Log.h"
#include "engine/io/AssetSource.h"
#include "engine/io/FileLoader.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "tests/support/TestFiles.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file holding a sine tone.
std::string makeWav(double seconds, int rate = 22050) {
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // Appends the low `bytes` bytes of v, least significant first, as WAV expects on any host:
    // put(16, 4) gives 10 00 00 00 in hex.
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of format chunk, 8
    // of data header, then two per sample. Two seconds at 22050 Hz make 44100 samples, so 88236
    // here and a file of 88244 bytes.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(samples * 2, 4);
    // Going through int16_t and then uint16_t keeps the two's complement bits of the negative half
    // of the wave; the peak of 8000 stays well inside 16 bits.
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(
                static_cast<int16_t>(8000 * std::sin(i * 2 * std::numbers::pi * 440 / rate))),
            2);
    return out;
}

// Matches a substring in any line captured since the last clear, so a test must clear first or an
// earlier message could satisfy it.
bool logMentions(const std::string& text) {
    for (const auto& line : tb::LogCapture::instance().lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class MemoryAssets : public tb::AssetSource {
  public:
    explicit MemoryAssets(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    bool exists(const std::string& path) const override { return files_.contains(path); }
    std::optional<size_t> size(const std::string& path) const override {
        auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        return it->second.size();
    }
    // Hands out a fresh copy with a zero byte after the contents that the reported size leaves
    // out; an unknown path gives an empty Data.
    tb::Data read(const std::string& path, bool /*asText*/) const override {
        auto it = files_.find(path);
        if (it == files_.end()) return {};
        const std::string& s = it->second;
        auto bytes = std::make_unique<unsigned char[]>(s.size() + 1);
        std::memcpy(bytes.get(), s.data(), s.size());
        bytes[s.size()] = 0;
        return tb::Data(std::move(bytes), s.size());
    }

  private:
    std::map<std::string, std::string> files_;
};

class MixerAudioBackendTest : public ::testing::Test {
  protected:
    // The final 0 keeps a driver already chosen in the environment. This must run before create()
    // opens the device.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("tambre-mixer-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        tone_ = (dir_ / "tone.wav").string();
        TestFiles::write(tone_, makeWav(2.0));
        audio_ = tb::MixerAudioBackend::create();
        ASSERT_NE(audio_, nullptr) << "the dummy audio device must open";
        // Messages from opening the device must not count as a test's own.
        tb::LogCapture::instance().clear();
    }

    void TearDown() override {
        // The backend goes first, while the runtime and the files it played from still exist.
        audio_.reset();
        tb::EngineRuntime::reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string tone_;
    std::unique_ptr<tb::MixerAudioBackend> audio_;
};

TEST_F(MixerAudioBackendTest, MusicPlaysPausesResumesAndStops) {
    audio_->playMusic(tone_, true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->pauseMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    // isMusicPlaying() is false for both paused and stopped music; the mixer's own flag tells them
    // apart.
    EXPECT_TRUE(Mix_PausedMusic());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    // Stopped music keeps its data: playing it again needs no file.
    fs::remove(tone_);
    audio_->playMusic(tone_, false);
    EXPECT_TRUE(audio_->isMusicPlaying());
}

TEST_F(MixerAudioBackendTest, PackagedFilesComeFromTheAssetSource) {
    const std::string wav = makeWav(1.0);
    tb::FileLoader::instance().setAssetSource(
        std::make_unique<MemoryAssets>(std::map<std::string, std::string>{{"snd/tone.wav", wav}}));
    audio_->playMusic("snd/tone.wav", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_NE(audio_->playEffect("snd/tone.wav", 1, 0, 1), 0u);
}

TEST_F(MixerAudioBackendTest, EffectsTakeGainAndPauseResumeStopTogether) {
    const unsigned a = audio_->playEffect(tone_, 1, 0.5f, 0.5f);
    const unsigned b = audio_->playEffect(tone_, 2, -1, 1); // pitch is accepted and ignored
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(a, b);
    // A handle is the mixer channel plus one, which leaves 0 free to mean failure. Volume -1 only
    // queries. The last argument is the gain: 0.5 gives half of MIX_MAX_VOLUME, 1 all of it.
    EXPECT_EQ(Mix_Volume(static_cast<int>(a) - 1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(static_cast<int>(b) - 1, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Playing(-1), 2);

    audio_->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio_->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioBackendTest, EffectsAreCachedByName) {
    ASSERT_NE(audio_->playEffect(tone_, 1, 0, 1), 0u);
    fs::remove(tone_);
    EXPECT_NE(audio_->playEffect(tone_, 1, 0, 1), 0u);
}

// The tone outlasts the loop, so all channels are still busy at the extra call. It gets a handle
// while the count stays at kChannels, so a playing effect gave up its channel.
TEST_F(MixerAudioBackendTest, EveryChannelBusyReusesTheOldest) {
    for (int i = 0; i < tb::MixerAudioBackend::kChannels; ++i)
        ASSERT_NE(audio_->playEffect(tone_, 1, 0, 1), 0u);
    EXPECT_NE(audio_->playEffect(tone_, 1, 0, 1), 0u);
    EXPECT_EQ(Mix_Playing(-1), tb::MixerAudioBackend::kChannels);
}

TEST_F(MixerAudioBackendTest, MissingOrUndecodableFilesAreLoggedAndSkipped) {
    const std::string garbage = (dir_ / "garbage.mp3").string();
    // Long enough to pass the length check, so the refusal comes from decoding.
    TestFiles::write(garbage, std::string(4096, '\x5a'));
    const std::string missing = (dir_ / "missing.mp3").string();
    audio_->playMusic(tone_, true);
    for (const std::string& bad : {missing, garbage}) {
        tb::LogCapture::instance().clear();
        audio_->playMusic(bad, true);
        EXPECT_TRUE(audio_->isMusicPlaying()) << bad << ": the music that played goes on";
        EXPECT_TRUE(logMentions(bad)) << bad;
        // Without this the music's message would answer for the effect's.
        tb::LogCapture::instance().clear();
        EXPECT_EQ(audio_->playEffect(bad, 1, 0, 1), 0u) << bad;
        EXPECT_TRUE(logMentions(bad)) << bad;
    }
    // With nothing playing, a failed load must leave silence and not bring the earlier tone back.
    audio_->stopMusic();
    audio_->playMusic(missing, true);
    EXPECT_FALSE(audio_->isMusicPlaying());
}

// Files too short to be sound never reach the decoders (one of them leaked the stream of every such
// file); LeakSanitizer checks that nothing handed over is kept.
TEST_F(MixerAudioBackendTest, FilesTooShortToBeSoundAreRefusedBeforeTheMixer) {
    const std::string wav = makeWav(0.1);
    // Lengths 0, 1, 4, 11 and 11: the longest that are refused, once with a proper RIFF start and
    // once without.
    const std::string cases[] = {"", "R", "RIFF", wav.substr(0, 11), std::string(11, '\xff')};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        const std::string file = (dir_ / "short.wav").string();
        TestFiles::write(file, bytes);
        tb::LogCapture::instance().clear();
        EXPECT_EQ(audio_->playEffect(file, 1, 0, 1), 0u);
        audio_->playMusic(file, false);
        EXPECT_FALSE(audio_->isMusicPlaying());
        if (bytes.empty()) continue; // an empty file cannot even be read
        EXPECT_TRUE(logMentions("effect " + file + " has " + std::to_string(bytes.size()) +
                                " bytes, too short to be sound"));
        EXPECT_TRUE(logMentions("music " + file + " has " + std::to_string(bytes.size()) +
                                " bytes, too short to be sound"));
    }
    // Twelve bytes and more go to the decoders, which refuse what is not sound.
    const std::string garbage = (dir_ / "garbage.wav").string();
    // The cuts fall right after "WAVE", one byte into the format chunk's name, and after "data"
    // but before its size.
    for (size_t size : {12, 13, 40}) {
        TestFiles::write(garbage, wav.substr(0, size));
        tb::LogCapture::instance().clear();
        EXPECT_EQ(audio_->playEffect(garbage, 1, 0, 1), 0u) << size;
        EXPECT_TRUE(logMentions("cannot decode effect " + garbage)) << size;
    }
}

TEST_F(MixerAudioBackendTest, DecodesMp3) {
    // The MP3 is encoded on the spot, so the test needs the lame program on the path.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not installed";
    const std::string mp3 = (dir_ / "tone.mp3").string();
    const std::string command = "lame --quiet '" + tone_ + "' '" + mp3 + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    audio_->playMusic(mp3, false);
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_NE(audio_->playEffect(mp3, 1, 0, 1), 0u);
    // Decoding failures are logged with "cannot", and the log has been collecting since SetUp, so
    // this covers both the music and the effect.
    EXPECT_FALSE(logMentions("cannot"));
}

} // namespace
