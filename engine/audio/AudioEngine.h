#pragma once
// The audio front: one background music and any number of effects, on a pluggable backend; and the
// engine's one mixer, which a heard backend plays into and the host's audio thread pulls.
#include "engine/audio/Mixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

namespace tb {

class AudioBackend {
  public:
    // A larger sound file is refused before it is read: the packaged music and effects are far
    // smaller, and a file of this size already costs a frame to decode.
    static constexpr size_t MAX_SOUND_BYTES = size_t(8) * 1024 * 1024;

    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual unsigned playEffect(const std::string& file, float pitch, float pan, float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

class AudioEngine {
  public:
    static AudioEngine& instance();
    // The engine starts with a recording backend; a host that plays the sound installs one on the mixer.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend itself, for the thread that installed it (tests, the player's set-up).
    AudioBackend& backend() { return *backend_; }
    Mixer& mixer() { return mixer_; }

    // The host's audio thread: the mix as 16-bit PCM (see Mixer::pull). Takes no lock of the front,
    // so it never waits on the game thread.
    void pull(int16_t* out, size_t frames, int rate, int channels) {
        mixer_.pull(out, frames, rate, channels);
    }

    // Any thread: the host pauses and resumes from its UI thread while the game thread plays.
    void playBackgroundMusic(const std::string& file, bool loop) {
        locked([&](AudioBackend& b) { b.playMusic(file, loop); });
    }
    void stopBackgroundMusic() {
        locked([](AudioBackend& b) { b.stopMusic(); });
    }
    void pauseBackgroundMusic() {
        locked([](AudioBackend& b) { b.pauseMusic(); });
    }
    void resumeBackgroundMusic() {
        locked([](AudioBackend& b) { b.resumeMusic(); });
    }
    bool isBackgroundMusicPlaying() {
        return locked([](AudioBackend& b) { return b.isMusicPlaying(); });
    }
    unsigned playEffect(const std::string& file, float pitch = 1, float pan = 0, float gain = 1) {
        return locked([&](AudioBackend& b) { return b.playEffect(file, pitch, pan, gain); });
    }
    void pauseAllEffects() {
        locked([](AudioBackend& b) { b.pauseAllEffects(); });
    }
    void resumeAllEffects() {
        locked([](AudioBackend& b) { b.resumeAllEffects(); });
    }
    void stopAllEffects() {
        locked([](AudioBackend& b) { b.stopAllEffects(); });
    }

  private:
    AudioEngine();
    template <class Call> std::invoke_result_t<Call, AudioBackend&> locked(Call call) {
        std::lock_guard<std::mutex> lock(mutex_);
        return call(*backend_);
    }

    // Never destroyed: a host's audio thread may still pull while the process exits.
    Mixer& mixer_;
    std::mutex mutex_;
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace tb
