// ctest labels: threads
// The mix pulled on an audio thread of its own while the game thread commands it, as a host runs
// them: no race, every command arrives in order, and what the pull is done with is freed on the
// commanding side.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/Mixer.h"

#include "tests/support/ToneSounds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int RATE = 48000;

TEST(MixerPullTest, AnAudioThreadPullsWhileTheGameThreadCommands) {
    tb::Mixer mixer;
    ToneDecoder::Journal journal;
    std::atomic<bool> done{false};
    std::atomic<std::thread::id> pullThread{};
    std::atomic<long> pulls{0};
    std::thread audio([&] {
        pullThread = std::this_thread::get_id();
        std::vector<int16_t> pcm(2 * 256);
        while (!done) {
            mixer.pull(pcm.data(), 256, RATE, 2);
            ++pulls;
        }
    });
    while (pullThread.load() == std::thread::id())
        std::this_thread::yield();
    constexpr int ROUNDS = 2000;
    for (int i = 0; i < ROUNDS; ++i) {
        mixer.playMusic(std::make_unique<ToneDecoder>(RATE, 500, 1000, 1000, &journal), i % 2 == 1);
        mixer.playEffect(toneSound(RATE, 300, 10, 10), 1, 0);
        if (i % 3 == 0) mixer.pauseEffects();
        if (i % 5 == 0) mixer.pauseMusic();
        mixer.resumeMusic();
        mixer.resumeEffects();
        if (i % 7 == 0) mixer.stopEffects();
    }
    // The last state: music playing, looping.
    const long before = pulls;
    while (pulls < before + 3)
        std::this_thread::yield();
    done = true;
    audio.join();
    std::vector<int16_t> pcm(2 * 256);
    mixer.pull(pcm.data(), 256, RATE, 2);
    EXPECT_EQ(pcm[510], 1000) << "the last music plays, resumed";
    mixer.stopMusic(); // frees what the last pull retired
    EXPECT_EQ(journal.destroyed, ROUNDS - 1) << "every music but the last one is gone";
    EXPECT_NE(journal.destroyedOn.load(), pullThread.load());
}

TEST(MixerPullTest, TheFrontsPullNeverWaitsOnItsLock) {
    // The game thread holds the front's lock (a slow backend call); the pull still returns.
    tb::AudioEngine& engine = tb::AudioEngine::instance();
    engine.mixer().playEffect(toneSound(RATE, 48000, 500, 500), 1, 0);
    std::atomic<bool> pulled{false};
    struct Slow : tb::AudioBackend {
        std::atomic<bool>* pulled;
        void playMusic(const std::string&, bool) override {
            std::thread audio([this] {
                std::vector<int16_t> pcm(2 * 64);
                tb::AudioEngine::instance().pull(pcm.data(), 64, RATE, 2);
                *pulled = pcm[127] == 500;
            });
            audio.join(); // would never end if the pull took the front's lock
        }
        void stopMusic() override {}
        void pauseMusic() override {}
        void resumeMusic() override {}
        bool isMusicPlaying() const override { return false; }
        unsigned playEffect(const std::string&, float, float, float) override { return 0; }
        void pauseAllEffects() override {}
        void resumeAllEffects() override {}
        void stopAllEffects() override {}
    };
    auto slow = std::make_unique<Slow>();
    slow->pulled = &pulled;
    engine.setBackend(std::move(slow));
    engine.playBackgroundMusic("x.mp3", true);
    EXPECT_TRUE(pulled);
    engine.setBackend(nullptr);
    engine.mixer().stopEffects();
}

} // namespace
