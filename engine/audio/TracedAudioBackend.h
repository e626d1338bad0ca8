#pragma once
// Plays through another backend (the mixer of the window) and traces every call as the recording
// backend does, so a session in the window has the same "audio: ..." lines as its replay. What it
// answers about the music is the recorded state, which the replay has too.
#include "engine/audio/RecordingAudioBackend.h"

#include <memory>

namespace tb {

class TracedAudioBackend : public AudioBackend {
  public:
    explicit TracedAudioBackend(std::unique_ptr<AudioBackend> player) : player_(std::move(player)) {}

    void playMusic(const std::string& file, bool loop) override {
        both([&](AudioBackend& b) { b.playMusic(file, loop); });
    }
    void stopMusic() override {
        both([](AudioBackend& b) { b.stopMusic(); });
    }
    void pauseMusic() override {
        both([](AudioBackend& b) { b.pauseMusic(); });
    }
    void resumeMusic() override {
        both([](AudioBackend& b) { b.resumeMusic(); });
    }
    bool isMusicPlaying() const override { return trace_.isMusicPlaying(); }
    unsigned playEffect(const std::string& file, float pitch, float pan, float gain) override {
        unsigned id = 0;
        both([&](AudioBackend& b) { id = b.playEffect(file, pitch, pan, gain); });
        return id;
    }
    void pauseAllEffects() override {
        both([](AudioBackend& b) { b.pauseAllEffects(); });
    }
    void resumeAllEffects() override {
        both([](AudioBackend& b) { b.resumeAllEffects(); });
    }
    void stopAllEffects() override {
        both([](AudioBackend& b) { b.stopAllEffects(); });
    }

  private:
    // The traced call first (a long session keeps none of them), then the one that plays.
    template <class Call> void both(Call call) {
        call(trace_);
        trace_.clearCalls();
        call(*player_);
    }

    RecordingAudioBackend trace_;
    std::unique_ptr<AudioBackend> player_;
};

} // namespace tb
