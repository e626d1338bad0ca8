#pragma once
// An audio backend that traces every call ("audio: ...") and keeps the state a player would have, so
// tests and the headless runner can see what was asked for. It plays nothing itself; given a player
// (a platform's backend), it hands every call on to it, so a traced run is heard too.
#include "engine/audio/AudioEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace tb {

class RecordingAudioBackend : public AudioBackend {
  public:
    struct Effect {
        std::string file;
        float pitch, pan, gain;
    };

    explicit RecordingAudioBackend(std::unique_ptr<AudioBackend> player = nullptr)
        : player_(std::move(player)) {}

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Started, not stopped and not paused.
    bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }
    unsigned playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    const std::string& musicFile() const { return musicFile_; }
    bool musicLoops() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool areEffectsPaused() const { return effectsPaused_; }
    // At most this many calls and effects are kept, the latest.
    static constexpr size_t KEPT_CALLS = 1024;
    // The calls as traced, without the "audio: " prefix, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<Effect>& effectsPlayed() const { return effects_; }
    void clearCalls();

  private:
    void record(std::string call);

    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    unsigned lastEffectId_ = 0;
    std::vector<std::string> calls_;
    std::vector<Effect> effects_;
    std::unique_ptr<AudioBackend> player_;
};

} // namespace tb
