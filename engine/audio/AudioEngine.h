#pragma once
// The audio front: one background music and any number of effects, on a pluggable backend.
#include <memory>
#include <string>

namespace tb {

class AudioBackend {
  public:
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
    // The engine starts with a recording backend; the player installs the mixer backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const std::string& file, bool loop) { backend_->playMusic(file, loop); }
    void stopBackgroundMusic() { backend_->stopMusic(); }
    void pauseBackgroundMusic() { backend_->pauseMusic(); }
    void resumeBackgroundMusic() { backend_->resumeMusic(); }
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }
    unsigned playEffect(const std::string& file, float pitch = 1, float pan = 0, float gain = 1) {
        return backend_->playEffect(file, pitch, pan, gain);
    }
    void pauseAllEffects() { backend_->pauseAllEffects(); }
    void resumeAllEffects() { backend_->resumeAllEffects(); }
    void stopAllEffects() { backend_->stopAllEffects(); }

  private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace tb
