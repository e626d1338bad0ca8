// The mixer's cost: the processor time of one thread mixing the menu's music (decoded from its MP3 as
// it plays) and four effects at once into 48 kHz stereo, in pieces of 256 frames as an audio device
// asks for them, against the time that sound lasts. Target: at most 1% of a core.
#include "bench/BenchReport.h"
#include "desktop/driver/RunOptions.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerBackend.h"
#include "engine/base/Log.h"
#include "engine/io/AssetSource.h"
#include "engine/io/FileLoader.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

} // namespace

int main() {
    tb::LogCapture::instance().setEchoToStderr(false);
    std::string error;
    auto source = tb::AssetSource::open(RunOptions::defaultAssetsDir(), &error);
    if (!source) {
        std::fprintf(stderr, "mixer_bench: %s\n", error.c_str());
        return 1;
    }
    tb::FileLoader::instance().setAssetSource(std::move(source));
    tb::FileLoader::instance().setSearchPaths({"assets/"});

    constexpr int RATE = 48000, PIECE = 256, SECONDS = 120;
    const char* effects[] = {"snd/applause.mp3", "snd/sound_right.mp3", "snd/sound_wrong.mp3",
                             "snd/dropped.mp3"};
    tb::Mixer mixer;
    tb::MixerBackend audio(mixer);
    audio.playMusic("snd/bg.mp3", true);
    std::vector<int16_t> pcm(2 * PIECE);
    // Decoded once before the clock starts, as the cache keeps them.
    for (const char* effect : effects)
        audio.playEffect(effect, 1, 0, 1);
    audio.stopAllEffects();

    double mixing = 0;
    long sounding = 0;
    const long pieces = long(SECONDS) * RATE / PIECE;
    for (long piece = 0; piece < pieces; ++piece) {
        // Four effects playing all the time: started again every 0.2 s, the oldest four kept.
        if (piece % (RATE / 5 / PIECE) == 0) {
            audio.stopAllEffects();
            for (const char* effect : effects)
                audio.playEffect(effect, 1, 0, 1);
        }
        const double start = threadSeconds();
        mixer.pull(pcm.data(), PIECE, RATE, 2);
        mixing += threadSeconds() - start;
        for (int16_t s : pcm)
            sounding += s != 0;
    }
    if (sounding < pieces * PIECE) {
        std::fprintf(stderr, "mixer_bench: the mix was silent\n");
        return 1;
    }
    std::printf("mixing %d s of music and four effects at %d Hz took %.1f ms of one core (%.3f%% of it)\n",
                SECONDS, RATE, mixing * 1e3, 100 * mixing / SECONDS);
    reportBench("mixer", mixing / SECONDS, 0.01, true);
    return 0;
}
