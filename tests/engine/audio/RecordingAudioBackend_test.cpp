/*
 * Checks that the recording backend turns every call into one text line, remembers the state those
 * calls lead to, and passes them on to an optional player. The lines go both to the global trace,
 * with an "audio: " prefix, and to the backend's own list without it. Tests that count trace lines
 * clear the trace first, because it is shared by the whole process.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using tb::AudioEngine;
using tb::RecordingAudioBackend;

TEST(AudioEngineTest, StartsWithRecordingBackendAndFallsBackToIt) {
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend()), nullptr);
    // backend() returns a reference, so a null backend cannot simply be stored; the engine puts a
    // recording backend in its place.
    AudioEngine::instance().setBackend(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend()), nullptr);
}

TEST(RecordingAudioBackendTest, TracesEveryCallExactly) {
    // Pairs one backend call with the exact line it must leave. Looping appears as 1 or 0, while
    // an effect's pitch, pan and gain are not part of the line.
    struct Case {
        std::function<void(RecordingAudioBackend&)> call;
        const char* line;
    };
    const Case cases[] = {
        {[](auto& a) { a.playMusic("snd/bg.mp3", true); }, "audio: music-play snd/bg.mp3 loop=1"},
        {[](auto& a) { a.playMusic("raw/fishbg1.mp3", false); }, "audio: music-play raw/fishbg1.mp3 loop=0"},
        {[](auto& a) { a.stopMusic(); }, "audio: music-stop"},
        {[](auto& a) { a.pauseMusic(); }, "audio: music-pause"},
        {[](auto& a) { a.resumeMusic(); }, "audio: music-resume"},
        {[](auto& a) { a.playEffect("snd/click.mp3", 1, 0, 1); }, "audio: effect-play snd/click.mp3"},
        {[](auto& a) { a.stopAllEffects(); }, "audio: effects-stop"},
        {[](auto& a) { a.pauseAllEffects(); }, "audio: effects-pause"},
        {[](auto& a) { a.resumeAllEffects(); }, "audio: effects-resume"},
    };
    for (const auto& c : cases) {
        RecordingAudioBackend audio;
        // Without this the line of the previous case would still be there and the size check would
        // see 2.
        tb::Trace::instance().clear();
        c.call(audio);
        ASSERT_EQ(tb::Trace::instance().lines().size(), 1u) << c.line;
        EXPECT_EQ(tb::Trace::instance().lines()[0], c.line);
        // The size is asserted, not just expected, because the next line indexes the list.
        ASSERT_EQ(audio.calls().size(), 1u);
        EXPECT_EQ("audio: " + audio.calls()[0], c.line);
    }
}

TEST(RecordingAudioBackendTest, HandsEveryCallOnToItsPlayerAfterTracingIt) {
    // A player that notes each call with the number of trace lines there were when it came.
    struct Player : tb::AudioBackend {
        // Points to a vector owned by the test, since the player itself is handed over to the
        // backend and the notes must be readable from outside.
        std::vector<std::string>* heard;
        explicit Player(std::vector<std::string>* h) : heard(h) {}
        void note(const std::string& what) {
            // The line count proves the order: a call passed on before it was traced would note a
            // number one lower, starting at 0.
            heard->push_back(what + " " + std::to_string(tb::Trace::instance().lines().size()));
        }
        void playMusic(const std::string& file, bool loop) override { note(file + (loop ? " loop" : "")); }
        void stopMusic() override { note("stop"); }
        void pauseMusic() override { note("pause"); }
        void resumeMusic() override { note("resume"); }
        // A mere query leaves no note, so it cannot disturb the expected list.
        bool isMusicPlaying() const override { return false; }
        unsigned playEffect(const std::string& file, float, float, float) override {
            note(file);
            return 0;
        }
        void pauseAllEffects() override { note("effects-pause"); }
        void resumeAllEffects() override { note("effects-resume"); }
        void stopAllEffects() override { note("effects-stop"); }
    };
    std::vector<std::string> heard;
    // The counts below start at 1 only if the trace is empty here.
    tb::Trace::instance().clear();
    RecordingAudioBackend audio(std::make_unique<Player>(&heard));
    audio.playMusic("snd/bg.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.playEffect("snd/click.mp3", 1, 0, 1);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.stopMusic();
    // Eight calls give the counts 1 to 8, so each was traced exactly once and had its line in
    // place before the player heard of it.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"snd/bg.mp3 loop 1", "pause 2", "resume 3", "snd/click.mp3 4",
                                        "effects-pause 5", "effects-resume 6", "effects-stop 7", "stop 8"}));
}

TEST(RecordingAudioBackendTest, KeepsMusicState) {
    RecordingAudioBackend audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    // Pausing counts only while music plays; otherwise the paused flag would be set with nothing
    // to resume.
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPaused()) << "nothing plays, nothing to pause";

    audio.playMusic("snd/bg.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "snd/bg.mp3");
    EXPECT_TRUE(audio.musicLoops());

    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    // Pausing first matters: the next play has to clear the paused flag as well as replace the
    // file and the loop setting.
    audio.pauseMusic();
    audio.playMusic("snd/bg1.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying()) << "a new music starts unpaused";
    EXPECT_EQ(audio.musicFile(), "snd/bg1.mp3");
    EXPECT_FALSE(audio.musicLoops());

    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Stopping ends the music for good, unlike pausing, so there is nothing left for resume to act
    // on.
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "resume does not restart stopped music";
}

TEST(RecordingAudioBackendTest, KeepsEffectsAndTheirParameters) {
    RecordingAudioBackend audio;
    const unsigned first = audio.playEffect("a.mp3", 1.0f, 0.0f, 1.0f);
    const unsigned second = audio.playEffect("b.mp3", 1.5f, -0.5f, 0.25f);
    // The ids of the two plays must be non-zero and must differ, so that each can be told from the
    // other.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    ASSERT_EQ(audio.effectsPlayed().size(), 2u);
    // The second effect uses three different values, so swapped parameters would be noticed. It is
    // read here, before clearCalls() empties the list.
    const auto& b = audio.effectsPlayed()[1];
    EXPECT_EQ(b.file, "b.mp3");
    EXPECT_FLOAT_EQ(b.pitch, 1.5f);
    EXPECT_FLOAT_EQ(b.pan, -0.5f);
    EXPECT_FLOAT_EQ(b.gain, 0.25f);

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.areEffectsPaused());
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.areEffectsPaused());

    // One call clears both the text lines and the effect records.
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_TRUE(audio.effectsPlayed().empty());
}

} // namespace
