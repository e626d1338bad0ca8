/*
 * Plays music and effects by file name on a Mixer. Both are read through the file loader and
 * opened by decode_: music goes to the mixer as a decoder that is read while it plays, whereas an
 * effect is decoded whole by decodeWhole() and kept in cache_. The bytes of the last music stay in
 * musicBytes_, so starting it again opens a new decoder without reading the file.
 */
#include "engine/audio/MixerBackend.h"

#include "engine/audio/Mpg123Decoder.h"
#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"

#include <algorithm>

namespace tb {

// The cache's loader captures this, so the object has to stay where it was built.
MixerBackend::MixerBackend(Mixer& mixer, Decode decode, size_t cacheBytes)
    : mixer_(mixer), decode_(decode ? std::move(decode) : Decode(Mpg123Decoder::open)),
      cache_([this](const std::string& file) { return decodeWhole(file); }, cacheBytes) {}

// The mixer would go on playing what it was given, so it is told to stop.
MixerBackend::~MixerBackend() {
    mixer_.stopMusic();
    mixer_.stopEffects();
}

std::shared_ptr<const Data> MixerBackend::read(const std::string& file, const char* what) {
    Data data = FileLoader::instance().getData(file, false, AudioBackend::MAX_SOUND_BYTES);
    if (data.isNull()) {
        log("Mixer: cannot read %s %s", what, file.c_str());
        return nullptr;
    }
    return std::make_shared<const Data>(std::move(data));
}

std::unique_ptr<SoundDecoder> MixerBackend::open(const std::string& file, std::shared_ptr<const Data> bytes,
                                                 const char* what) {
    std::string error;
    std::unique_ptr<SoundDecoder> decoder = decode_(std::move(bytes), &error);
    if (!decoder) log("Mixer: cannot decode %s %s: %s", what, file.c_str(), error.c_str());
    return decoder;
}

std::shared_ptr<const DecodedSound> MixerBackend::decodeWhole(const std::string& file) {
    std::shared_ptr<const Data> bytes = read(file, "effect");
    std::unique_ptr<SoundDecoder> decoder = bytes ? open(file, std::move(bytes), "effect") : nullptr;
    if (!decoder) return nullptr;
    auto sound = std::make_shared<DecodedSound>();
    sound->rate = decoder->rate();
    const size_t most = size_t(MAX_EFFECT_SECONDS) * size_t(sound->rate);
    constexpr size_t PIECE = 4096;
    // A read shorter than asked marks the end: 5000 frames come as 4096 and then 904. A longer
    // sound is cut off at MAX_EFFECT_SECONDS.
    for (size_t frames = 0; frames < most;) {
        const size_t want = std::min(PIECE, most - frames);
        sound->samples.resize(2 * (frames + want));
        const size_t got = decoder->read(sound->samples.data() + 2 * frames, want);
        frames += got;
        sound->samples.resize(2 * frames);
        if (got < want) break;
    }
    if (sound->frames() == 0) {
        log("Mixer: effect %s holds no sound", file.c_str());
        return nullptr;
    }
    // The cache counts samples.size() only, so spare capacity would go uncounted.
    sound->samples.shrink_to_fit();
    return sound;
}

void MixerBackend::playMusic(const std::string& file, bool loop) {
    // A failed read leaves musicFile_ empty and musicBytes_ null, so the next call tries the file
    // again.
    if (file != musicFile_ || !musicBytes_) {
        musicBytes_ = read(file, "music");
        musicFile_ = musicBytes_ ? file : std::string();
    }
    std::unique_ptr<SoundDecoder> decoder = musicBytes_ ? open(file, musicBytes_, "music") : nullptr;
    if (!decoder) {
        // What played before stops, as it would have for the new music.
        mixer_.stopMusic();
        musicStarted_ = false;
        return;
    }
    mixer_.playMusic(std::move(decoder), loop);
    musicStarted_ = true;
    musicPaused_ = false;
}

void MixerBackend::stopMusic() {
    mixer_.stopMusic();
    musicStarted_ = musicPaused_ = false;
}

void MixerBackend::pauseMusic() {
    mixer_.pauseMusic();
    // A pause with no music started is not remembered.
    musicPaused_ = musicStarted_;
}

void MixerBackend::resumeMusic() {
    mixer_.resumeMusic();
    musicPaused_ = false;
}

unsigned MixerBackend::playEffect(const std::string& file, float /*pitch*/, float pan, float gain) {
    std::shared_ptr<const DecodedSound> sound = cache_.get(file);
    if (!sound) return 0;
    mixer_.playEffect(std::move(sound), gain, pan);
    // 0 is kept for an effect that could not be loaded. The number is not passed to the mixer, so
    // it does not pick out a voice.
    return ++lastEffect_;
}

void MixerBackend::pauseAllEffects() {
    mixer_.pauseEffects();
}

void MixerBackend::resumeAllEffects() {
    mixer_.resumeEffects();
}

void MixerBackend::stopAllEffects() {
    mixer_.stopEffects();
}

} // namespace tb
