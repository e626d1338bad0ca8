/*
 * Checks how the sound manager turns play, pause, resume and stop requests into audio engine
 * calls, depending on the music and effects switches kept in GameData. The fixture's environment
 * records those calls, and the tests set switches, call the shared manager and compare the
 * recorded list exactly. Playing and resuming obey the switches, while pausing and stopping do
 * not. Names are also tested at their limits, null and overlong.
 */
#include "state/GameData.h"
#include "state/SoundManager.h"
#include "tests/support/SoundTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class SoundManagerTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the environment is in place before the manager is
    // first asked for.
    SoundTestEnv env;
    SoundManager* sound = SoundManager::sharedSoundManager();
};

TEST_F(SoundManagerTest, IsOneInstance) {
    EXPECT_EQ(SoundManager::sharedSoundManager(), sound);
}

// No switch is set here, which pins the defaults: both on, and music looping unless told
// otherwise.
TEST_F(SoundManagerTest, FirstRunSwitchesPlayEverything) {
    sound->playBackgroundMusic("snd/bg.mp3");
    sound->playEffectSound("snd/click.mp3");
    EXPECT_EQ(SoundTestEnv::traced("audio: "),
              (Calls{"audio: music-play snd/bg.mp3 loop=1", "audio: effect-play snd/click.mp3"}));
}

TEST_F(SoundManagerTest, SwitchesGateMusicAndEffects) {
    struct Case {
        bool music, effects;
        Calls expected;
    };
    // Each switch gates its own kind of sound. With music off and effects on, both music requests
    // vanish and only the effect is played.
    const Case cases[] = {
        {true,
         true,
         {"music-play snd/bg.mp3 loop=1", "music-play snd/bg1.mp3 loop=0", "effect-play snd/a.mp3"}},
        {true, false, {"music-play snd/bg.mp3 loop=1", "music-play snd/bg1.mp3 loop=0"}},
        {false, true, {"effect-play snd/a.mp3"}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        env.setSwitches(c.music, c.effects);
        sound->playBackgroundMusic("snd/bg.mp3");
        sound->playBackgroundMusic("snd/bg1.mp3", false);
        sound->playEffectSound("snd/a.mp3");
        EXPECT_EQ(env.audio().calls(), c.expected) << "music=" << c.music << " sound=" << c.effects;
    }
}

TEST_F(SoundManagerTest, EffectsGetUnitPitchCentrePanAndFullGain) {
    sound->playEffectSound("snd/a.mp3");
    ASSERT_EQ(env.audio().effectsPlayed().size(), 1u);
    const auto& e = env.audio().effectsPlayed()[0];
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_FLOAT_EQ(e.pan, 0.0f);
    EXPECT_FLOAT_EQ(e.gain, 1.0f);
}

// A request made while the switch is off is dropped, not queued: of the three requests the middle
// one leaves no call, and turning the music on again does not replay it.
TEST_F(SoundManagerTest, SwitchesAreReadAtEachCall) {
    sound->playBackgroundMusic("snd/bg.mp3");
    GameData::sharedGameData()->setBackGroundMusic(false);
    sound->playBackgroundMusic("snd/bg1.mp3");
    GameData::sharedGameData()->setBackGroundMusic(true);
    sound->playBackgroundMusic("snd/bg1.mp3");
    EXPECT_EQ(env.audio().calls(), (Calls{"music-play snd/bg.mp3 loop=1", "music-play snd/bg1.mp3 loop=1"}));
}

// Pausing the music also pauses the effects, but stopping it leaves them alone; they need
// stopAllEffectSound. That is why three requests give four calls.
TEST_F(SoundManagerTest, PauseAndStopIgnoreTheSwitches) {
    for (bool music : {true, false}) {
        env.setSwitches(music, false);
        sound->pauseBackgroundMusic();
        sound->stopBackgroundMusic();
        sound->stopAllEffectSound();
        EXPECT_EQ(env.audio().calls(), (Calls{"music-pause", "effects-pause", "music-stop", "effects-stop"}))
            << "music=" << music;
    }
}

// The effects switch stays on in both halves, so the music switch alone decides the outcome.
TEST_F(SoundManagerTest, ResumeNeedsTheMusicSwitch) {
    env.setSwitches(true, true);
    sound->resumeBackgroundMusic();
    EXPECT_EQ(env.audio().calls(), (Calls{"music-resume", "effects-resume"}));

    // With the music off not even the effects resume.
    env.setSwitches(false, true);
    sound->resumeBackgroundMusic();
    EXPECT_TRUE(env.audio().calls().empty());
}

TEST_F(SoundManagerTest, IsBackGroundPlayingFollowsTheAudioEngine) {
    EXPECT_FALSE(sound->isBackGroundPlaying());
    sound->playBackgroundMusic("snd/bg.mp3");
    EXPECT_TRUE(sound->isBackGroundPlaying());
    // Paused music counts as not playing, just like stopped music; only the resume makes the
    // answer true again.
    sound->pauseBackgroundMusic();
    EXPECT_FALSE(sound->isBackGroundPlaying());
    sound->resumeBackgroundMusic();
    EXPECT_TRUE(sound->isBackGroundPlaying());
    sound->stopBackgroundMusic();
    EXPECT_FALSE(sound->isBackGroundPlaying());
}

// Tests both sides of the limit: 99 characters pass whole, while 108 (99 plus the nine of
// "-tail.mp3") lose the tail, extension included.
TEST_F(SoundManagerTest, EffectNamesAreCutAt99Characters) {
    const std::string exact(99, 'e');
    std::string tooLong(99, 'x');
    tooLong.append("-tail.mp3"); // not operator+: GCC 12 warns falsely on that under -O1
    sound->playEffectSound(exact.c_str());
    sound->playEffectSound(tooLong.c_str());
    ASSERT_EQ(env.audio().effectsPlayed().size(), 2u);
    EXPECT_EQ(env.audio().effectsPlayed()[0].file, exact);
    EXPECT_EQ(env.audio().effectsPlayed()[1].file, std::string(99, 'x'));
}

// A null name is a permitted argument and must not reach the audio engine, even with both switches
// on.
TEST_F(SoundManagerTest, NullNamesPlayNothing) {
    sound->playBackgroundMusic(nullptr);
    sound->playEffectSound(nullptr);
    EXPECT_TRUE(env.audio().calls().empty());
}

} // namespace
