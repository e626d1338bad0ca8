#pragma once
// The audio backend that is heard: music streamed and effects decoded once (kept in a bounded cache)
// into the engine's mixer, which the host's audio thread pulls. Files are read through the file
// loader, so packaged assets come from the asset source. Made and called on the game thread (pause
// and resume also from the host's UI thread, one call at a time through the audio front).
#include "engine/audio/AudioEngine.h"
#include "engine/audio/EffectCache.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/io/Data.h"

#include <functional>
#include <memory>
#include <string>

namespace tb {

class MixerBackend : public AudioBackend {
  public:
    // An effect decodes to at most this much sound; the rest is cut.
    static constexpr int MAX_EFFECT_SECONDS = 30;
    using Decode = std::function<std::unique_ptr<SoundDecoder>(std::shared_ptr<const Data>, std::string*)>;

    // Plays into mixer (not owned, outlives this); libmpg123 decodes unless another decoder is given.
    explicit MixerBackend(Mixer& mixer, Decode decode = {}, size_t cacheBytes = EffectCache::DEFAULT_BYTES);
    // What it started stops.
    ~MixerBackend() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }
    // 0 when the effect cannot be read or decoded (logged), else a number counting up. Every
    // effect plays at its own pitch: the pitch is not used.
    unsigned playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    const EffectCache& effects() const { return cache_; }

  private:
    std::shared_ptr<const Data> read(const std::string& file, const char* what);
    std::unique_ptr<SoundDecoder> open(const std::string& file, std::shared_ptr<const Data> bytes,
                                       const char* what);
    std::shared_ptr<const DecodedSound> decodeWhole(const std::string& file);

    Mixer& mixer_;
    Decode decode_;
    EffectCache cache_;
    std::string musicFile_;
    std::shared_ptr<const Data> musicBytes_;
    bool musicStarted_ = false, musicPaused_ = false;
    unsigned lastEffect_ = 0;
};

} // namespace tb
