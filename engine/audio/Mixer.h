#pragma once
// Mixes one streamed music and up to VOICES effects into interleaved 16-bit PCM, pulled by the host's
// audio thread at the rate and channel count it asks for. Commands come from the game thread (and the
// host's UI thread for pause and resume) through a queue that never blocks either side: a pull takes
// what has arrived and mixes; sounds it has finished with go back to the commanding side to be freed.
// When nobody pulls for a while, waiting commands are folded together (a play or a stop of the music
// makes earlier music commands moot, a stop of the effects earlier effects), so they stay few; a pull
// takes them when the commanding side is not posting at that moment (it only tries the lock).
// A mix louder than full scale is turned down by a limiter rather than clipped.
#include "engine/audio/DecodedSound.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/SpscRing.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace tb {

class Mixer {
  public:
    // Effects that sound at once; one more replaces the one that has played longest.
    static constexpr size_t VOICES = 16;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Any thread but a pulling one. Music starts from its beginning, unpaused, replacing what played.
    void playMusic(std::unique_ptr<SoundDecoder> decoder, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // gain 0..1, pan -1 (left) .. 1 (right). A new effect plays even while the others are paused.
    void playEffect(std::shared_ptr<const DecodedSound> sound, float gain, float pan);
    void pauseEffects();
    void resumeEffects();
    void stopEffects();

    // The host's audio thread: `frames` frames of `channels` (1 or 2) interleaved samples at `rate`
    // into out; silence where nothing plays, and for a rate or a channel count (up to 8) it does not
    // make. Never waits; a second thread pulling at the same time gets silence.
    void pull(int16_t* out, size_t frames, int rate, int channels);

  private:
    enum class Kind : uint8_t {
        None,
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        EffectPlay,
        EffectsPause,
        EffectsResume,
        EffectsStop
    };
    static bool musicSide(Kind kind) { return kind >= Kind::MusicPlay && kind <= Kind::MusicResume; }
    struct Command {
        Kind kind = Kind::None;
        bool loop = false;
        int32_t left = 0, right = 0; // gains in 1/4096
        std::unique_ptr<SoundDecoder> decoder;
        std::shared_ptr<const DecodedSound> sound;
    };
    // Linear interpolation between the last two frames read, in 1/65536 of a source frame.
    struct Resampler {
        int32_t prev[2] = {0, 0}, cur[2] = {0, 0};
        uint32_t frac = 0;
    };
    struct Music {
        std::unique_ptr<SoundDecoder> decoder;
        bool loop = false, paused = false;
        Resampler resampler;
        size_t have = 0, at = 0; // frames in the decode buffer, the next one to take
    };
    struct Voice {
        std::shared_ptr<const DecodedSound> sound;
        size_t at = 0;
        uint64_t started = 0;
        int32_t left = 0, right = 0;
        bool paused = false;
        Resampler resampler;
    };

    static Command only(Kind kind);
    void post(Command command);
    void fold(Command command);
    void apply(Command& command);
    void retire(std::unique_ptr<SoundDecoder> decoder, std::shared_ptr<const DecodedSound> sound);
    bool nextMusicFrame(int32_t frame[2]);
    void mixMusic(int32_t* acc, size_t frames, uint32_t step);
    void mixVoice(Voice& voice, int32_t* acc, size_t frames, int rate);
    // The gain for one mixed frame: 1 while the mix stays under the ceiling, else down at once to what
    // keeps it there, and back up smoothly by `release` of the way each frame.
    double limit(int32_t left, int32_t right, double release);

    // Commanding side.
    std::mutex producer_;
    std::deque<Command> waiting_;
    // Pull side.
    std::atomic_flag pulling_ = ATOMIC_FLAG_INIT;
    Music music_;
    std::vector<int16_t> musicBuffer_;
    std::array<Voice, VOICES> voices_;
    std::deque<Command> overflow_;
    uint64_t played_ = 0;
    double limiterGain_ = 1;

    SpscRing<Command, 128> commands_;
    SpscRing<Command, 256> retired_;
};

} // namespace tb
