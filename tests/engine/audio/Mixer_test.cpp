// The mixer as a host's audio thread hears it: music streamed and looped, effects that join one
// another, pause, resume and stop of each side, rates and channel counts, and commands that pile up
// while nobody pulls.
#include "engine/audio/Mixer.h"

#include "tests/support/ToneSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using tb::Mixer;

constexpr int RATE = 44100;

std::vector<int16_t> pull(Mixer& mixer, size_t frames, int rate = RATE, int channels = 2) {
    // The buffer starts at 12345 so that a sample the mixer leaves unwritten cannot pass for
    // silence.
    std::vector<int16_t> pcm(frames * size_t(channels), 12345);
    mixer.pull(pcm.data(), frames, rate, channels);
    return pcm;
}

// The last frame's left and right (past the first frames, where a sound fades in).
std::pair<int, int> last(const std::vector<int16_t>& pcm) {
    // Holds only for stereo and needs at least one frame; an empty buffer would be read out of
    // bounds.
    return {pcm[pcm.size() - 2], pcm[pcm.size() - 1]};
}

bool silent(const std::vector<int16_t>& pcm) {
    // An empty buffer counts as silent too, since all_of holds for no elements.
    return std::all_of(pcm.begin(), pcm.end(), [](int16_t s) { return s == 0; });
}

// Frames in which anything sounds.
size_t soundingFrames(const std::vector<int16_t>& pcm) {
    size_t n = 0;
    // Steps over interleaved stereo pairs, so a frame counts once even when both sides sound. This
    // suits constant tones; a wave that is zero on both sides at once would be counted short.
    for (size_t i = 0; i + 1 < pcm.size(); i += 2)
        n += pcm[i] != 0 || pcm[i + 1] != 0;
    return n;
}

// The default of 100000 frames is over two seconds at RATE, long enough that a test pulling a few
// blocks never reaches the end.
std::unique_ptr<ToneDecoder> tone(int16_t l, int16_t r, size_t frames = 100000, int rate = RATE,
                                  ToneDecoder::Journal* journal = nullptr) {
    return std::make_unique<ToneDecoder>(rate, frames, l, r, journal);
}

TEST(MixerTest, NothingPlayingIsSilence) {
    Mixer mixer;
    EXPECT_TRUE(silent(pull(mixer, 512)));
}

TEST(MixerTest, MusicPausesResumesAndStopsAtTheNextPull) {
    Mixer mixer;
    mixer.playMusic(tone(1000, -2000), true);
    // The two sides differ in size and sign, so swapped or merged channels would fail here.
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(1000, -2000));
    mixer.pauseMusic();
    EXPECT_TRUE(silent(pull(mixer, 256)));
    mixer.resumeMusic();
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(1000, -2000));
    mixer.stopMusic();
    EXPECT_TRUE(silent(pull(mixer, 256)));
    mixer.resumeMusic();
    EXPECT_TRUE(silent(pull(mixer, 256))) << "a stopped music does not come back on resume";
}

TEST(MixerTest, NewMusicReplacesTheOldFromItsStart) {
    Mixer mixer;
    ToneDecoder::Journal first;
    mixer.playMusic(tone(1000, 1000, 100000, RATE, &first), true);
    pull(mixer, 256);
    // Pausing the old music first is what gives the check on the new one its meaning: the pause
    // must not carry over.
    mixer.pauseMusic();
    mixer.playMusic(tone(3000, 3000), true);
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(3000, 3000)) << "a new music plays, unpaused";
    mixer.stopEffects(); // any command frees what the pull has finished with
    EXPECT_EQ(first.destroyed, 1);
}

TEST(MixerTest, MusicEndsOrLoops) {
    for (bool loop : {false, true}) {
        Mixer mixer;
        ToneDecoder::Journal journal;
        mixer.playMusic(tone(1000, 1000, 3000, RATE, &journal), loop);
        // 10000 frames of a 3000-frame tone are three full turns and 1000 frames of a fourth,
        // hence three rewinds when looping. Without looping about 3000 frames sound and the rest
        // is silence.
        const std::vector<int16_t> pcm = pull(mixer, 10000);
        if (loop) {
            EXPECT_GE(soundingFrames(pcm), 9990u);
            EXPECT_EQ(journal.rewinds, 3);
        } else {
            EXPECT_NEAR(double(soundingFrames(pcm)), 3000, 2);
            EXPECT_TRUE(silent(pull(mixer, 256)));
        }
    }
}

TEST(MixerTest, EffectsJoinWithTheirGainAndPan) {
    struct Case {
        float gain, pan;
        std::pair<int, int> heard;
    };
    // Pan only turns down the far side: at 0.5 the left is halved to 500 while the right stays at
    // 1000. Gain is held between 0 and 1, so 2 sounds like 1 and -1 is silence, not an inverted
    // wave.
    const Case cases[] = {
        {1, 0, {1000, 1000}},   {0.5f, 0, {500, 500}}, {1, -1, {1000, 0}}, {1, 1, {0, 1000}},
        {1, 0.5f, {500, 1000}}, {2, 0, {1000, 1000}},  {-1, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.playEffect(toneSound(RATE, 4000, 1000, 1000), c.gain, c.pan);
        EXPECT_EQ(last(pull(mixer, 256)), c.heard) << "gain " << c.gain << " pan " << c.pan;
    }
    Mixer mixer;
    mixer.playMusic(tone(100, 100), true);
    mixer.playEffect(toneSound(RATE, 4000, 1000, 2000), 1, 0);
    mixer.playEffect(toneSound(RATE, 4000, 1000, 2000), 1, 0);
    // Left is 100 + 1000 + 1000 and right is 100 + 2000 + 2000, low enough to add up without
    // limiting.
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(2100, 4100)) << "music and two effects at once";
}

TEST(MixerTest, EffectsPauseResumeAndStopTogetherButANewOnePlays) {
    Mixer mixer;
    mixer.playMusic(tone(100, 100), true);
    mixer.playEffect(toneSound(RATE, 40000, 1000, 1000), 1, 0);
    pull(mixer, 256);
    mixer.pauseEffects();
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(100, 100)) << "the music goes on";
    // The pause holds only the effects present when it was given. The new one is heard at once,
    // 100 + 2000, and after the resume the held one joins again: 100 + 2000 + 1000.
    mixer.playEffect(toneSound(RATE, 40000, 2000, 2000), 1, 0);
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(2100, 2100));
    mixer.resumeEffects();
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(3100, 3100));
    mixer.stopEffects();
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(100, 100));
}

TEST(MixerTest, OneEffectMoreThanTheVoicesReplacesTheOldest) {
    Mixer mixer;
    // The oldest effect has a level of its own, 7, so the sum tells which voice was given up:
    // afterwards the 7 is missing and all the 100s are still there.
    mixer.playEffect(toneSound(RATE, 40000, 7, 7), 1, 0);
    for (size_t i = 1; i < Mixer::VOICES; ++i)
        mixer.playEffect(toneSound(RATE, 40000, 100, 100), 1, 0);
    EXPECT_EQ(last(pull(mixer, 256)).first, 7 + 100 * int(Mixer::VOICES - 1));
    mixer.playEffect(toneSound(RATE, 40000, 1000, 1000), 1, 0);
    EXPECT_EQ(last(pull(mixer, 256)).first, 1000 + 100 * int(Mixer::VOICES - 1));
}

TEST(MixerTest, AnEffectLastsItsOwnTimeAtEveryRate) {
    // 0.1 s of sound at the effect's rate, pulled at the host's.
    struct Case {
        int soundRate, hostRate;
    };
    for (Case c : {Case{22050, 44100}, Case{44100, 48000}, Case{48000, 44100}, Case{44100, 44100}}) {
        Mixer mixer;
        mixer.playEffect(toneSound(c.soundRate, size_t(c.soundRate / 10), 1000, 1000), 1, 0);
        // A full second is pulled so that the end of the effect falls inside it. At 22050 the
        // sound has 2205 frames and must fill about 4410 at a host rate of 44100; played frame for
        // frame it would last half as long.
        const std::vector<int16_t> pcm = pull(mixer, size_t(c.hostRate), c.hostRate);
        EXPECT_NEAR(double(soundingFrames(pcm)), c.hostRate / 10.0, 3) << c.soundRate << " -> " << c.hostRate;
    }
}

TEST(MixerTest, MonoIsBothSidesAndALoudMixIsLimitedUnderFullScale) {
    Mixer mixer;
    mixer.playEffect(toneSound(RATE, 40000, 1000, 3000), 1, 0);
    // One channel gets the mean of both sides: (1000 + 3000) / 2 = 2000.
    EXPECT_EQ(pull(mixer, 256, RATE, 1).back(), 2000);
    // With the first effect still playing the plain sums are 121000 on the left and -117000 on the
    // right, far outside 16 bits. The bounds below ask for a result close to full scale that never
    // touches it.
    for (int i = 0; i < 4; ++i)
        mixer.playEffect(toneSound(RATE, 40000, 30000, -30000), 1, 0);
    const auto [l, r] = last(pull(mixer, 256));
    EXPECT_GT(l, 31000);
    EXPECT_LT(l, 32767);
    EXPECT_LT(r, -30000);
    EXPECT_GT(r, -32767);
}

TEST(MixerTest, EffectsOverLoudMusicNeverClipAndALoneSoundKeepsItsLevel) {
    Mixer mixer;
    mixer.playEffect(toneSound(RATE, 1024, 31000, -31000), 1, 0);
    EXPECT_EQ(last(pull(mixer, 512)), std::make_pair(31000, -31000)) << "a lone loud sound";
    // The effect has 1024 frames and 512 are already heard, so this pull runs past its end and the
    // music starts alone.
    pull(mixer, 1024);

    mixer.playMusic(tone(24000, -24000), true);
    EXPECT_EQ(last(pull(mixer, RATE / 5)), std::make_pair(24000, -24000));
    // Taps on top of the music, one joining before the last has ended.
    std::vector<int16_t> heard;
    // Each tap lasts 14700 frames but only 8820 are pulled before the next, so 5880 frames of it
    // overlap the following one. Music and two taps could add up to 84000.
    for (double hz : {440.0, 660.0, 880.0, 523.0}) {
        mixer.playEffect(sineSound(RATE, RATE / 3, 30000, hz), 1, 0);
        const std::vector<int16_t> pcm = pull(mixer, RATE / 5);
        heard.insert(heard.end(), pcm.begin(), pcm.end());
    }
    // Both ends of the range count as clipped, so a limiter that merely cut samples off at full
    // scale would fail.
    const auto clipped =
        std::count_if(heard.begin(), heard.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(clipped, 0);
    const auto [low, high] = std::minmax_element(heard.begin(), heard.end());
    EXPECT_GT(*high, 30000) << "the mix is held under full scale, not turned down wholesale";
    EXPECT_LT(*low, -30000);

    pull(mixer, 2 * RATE); // the taps end and the limiter lets go
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(24000, -24000)) << "the music is back at its level";
}

TEST(MixerTest, AnUnusableRateOrChannelCountIsSilenceAndKeepsThePlace) {
    Mixer mixer;
    mixer.playMusic(tone(1000, 1000), true);
    // Since pull() fills its buffer with 12345, silence here means the mixer wrote zeros although
    // it could not mix at this rate or channel count.
    EXPECT_TRUE(silent(pull(mixer, 256, 0)));
    EXPECT_TRUE(silent(pull(mixer, 256, 10'000'000)));
    EXPECT_TRUE(silent(pull(mixer, 64, RATE, 6)));
    EXPECT_EQ(pull(mixer, 64, RATE, 0), std::vector<int16_t>()) << "no frame to write";
    mixer.pull(nullptr, 256, RATE, 2);
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(1000, 1000));
}

TEST(MixerTest, CommandsThatPileUpWithoutAPullFoldToTheirEnd) {
    Mixer mixer;
    ToneDecoder::Journal journal;
    // Far more than the queue holds: only the last music and the state it was left in count.
    for (int i = 0; i < 1000; ++i) {
        // Each round leaves the music paused, and only the last round's music and pause may count
        // once somebody pulls.
        mixer.playMusic(tone(1000, 1000, 100000, RATE, &journal), true);
        mixer.pauseMusic();
        mixer.resumeMusic();
        mixer.pauseMusic();
        mixer.playEffect(toneSound(RATE, 40000, 1, 1), 1, 0);
    }
    // The margin of 200 leaves room for music still waiting in the queue; at least 800 must have
    // been freed although no pull has run.
    EXPECT_GE(journal.destroyed, 1000 - 200) << "superseded music is freed before it is ever pulled";
    // Every effect has level 1, so the sum is the number of voices sounding. The paused music adds
    // nothing until it is resumed, and then exactly 1000.
    EXPECT_EQ(last(pull(mixer, 256)), std::make_pair(int(Mixer::VOICES), int(Mixer::VOICES)))
        << "the music is paused; the last effects play";
    mixer.resumeMusic();
    EXPECT_EQ(last(pull(mixer, 256)).first, 1000 + int(Mixer::VOICES));
    for (int i = 0; i < 1000; ++i)
        mixer.playEffect(toneSound(RATE, 40000, 1, 1), 1, 0);
    // The stops come after another thousand queued effects and must win over all of them, however
    // the queue was folded.
    mixer.stopEffects();
    mixer.stopMusic();
    EXPECT_TRUE(silent(pull(mixer, 256)));
}

} // namespace
