#pragma once
// The audio backend of the desktop player: SDL2_mixer on the default audio device. Files are read
// through the file loader's whole-file read (so packaged assets come from the asset source) and
// decoded from memory. Only one mixer backend may exist at a time.
#include "engine/audio/AudioEngine.h"
#include "engine/io/Data.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace tb {

class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the audio device; logs and returns null when it cannot.
    static std::unique_ptr<MixerAudioBackend> create();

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
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    MixerAudioBackend() = default;
    // The cached chunk of an effect, loading it on first use; null when it cannot be loaded.
    Mix_Chunk* chunkFor(const std::string& file);

    Device device_;
    std::string musicFile_;
    // The music decoder streams from these bytes, so they outlive music_.
    Data musicBytes_;
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
};

} // namespace tb
