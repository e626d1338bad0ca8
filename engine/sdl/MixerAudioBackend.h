#pragma once
// The audio backend of the desktop player: SDL2_mixer on the default audio device. Files are read
// through the file loader's whole-file read (so packaged assets come from the asset source) and
// decoded from memory. Only one mixer backend may exist at a time. The header names no SDL type, so
// its users need no SDL headers.
#include "engine/audio/AudioEngine.h"

#include <memory>
#include <string>

namespace tb {

class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the audio device; logs and returns null when it cannot.
    static std::unique_ptr<MixerAudioBackend> create();
    ~MixerAudioBackend() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    // Returns the mixer channel + 1, or 0 when nothing plays. Pitch is not supported and ignored.
    unsigned playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    static constexpr int kChannels = 16;

  private:
    // Closes the mixer and the audio subsystem; declared first so it goes last.
    struct Device {
        Device() = default;
        Device(const Device&) = delete;
        Device& operator=(const Device&) = delete;
        ~Device();
    };
    // The decoded music and effects, freed before the device closes.
    struct Sounds;

    MixerAudioBackend();

    Device device_;
    std::unique_ptr<Sounds> sounds_;
};

} // namespace tb
