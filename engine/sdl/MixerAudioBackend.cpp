#include "engine/sdl/MixerAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/io/Data.h"
#include "engine/io/FileLoader.h"
#include "engine/sdl/QuietStderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace tb {

namespace {

// No sound format fits in fewer bytes (a RIFF header alone takes 12); the mixer's decoders are not
// handed anything shorter.
constexpr size_t MIN_SOUND_BYTES = 12;

// Reads a whole file for decoding; logs and returns a null Data when it cannot be used.
Data readForDecoding(const std::string& file, const char* what) {
    Data data = FileLoader::instance().getData(file, false, AudioBackend::MAX_SOUND_BYTES);
    if (data.isNull()) {
        log("Mixer: cannot read %s %s", what, file.c_str());
        return {};
    }
    if (data.size() < MIN_SOUND_BYTES) {
        log("Mixer: %s %s has %zu bytes, too short to be sound", what, file.c_str(), data.size());
        return {};
    }
    if (data.size() > static_cast<size_t>(INT_MAX)) {
        log("Mixer: %s %s is too large", what, file.c_str());
        return {};
    }
    return data;
}

struct StreamCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Stream = std::unique_ptr<SDL_RWops, StreamCloser>;

// The decoders get the stream without owning it: some of them leak a stream they refuse.
Stream memoryStream(const Data& data) {
    return Stream(SDL_RWFromConstMem(data.bytes(), static_cast<int>(data.size())));
}

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

} // namespace

struct MixerAudioBackend::Sounds {
    std::string musicFile;
    // The music decoder streams from these bytes, so they outlive music.
    Data musicBytes;
    Stream musicStream;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;

    // The cached chunk of an effect, loading it on first use; null when it cannot be loaded.
    Mix_Chunk* chunkFor(const std::string& file);
};

MixerAudioBackend::MixerAudioBackend() : sounds_(std::make_unique<Sounds>()) {}

MixerAudioBackend::~MixerAudioBackend() = default;

MixerAudioBackend::Device::~Device() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create() {
    bool started = false, opened = false;
    {
        // Without a sound card the drivers below SDL print a screenful of their own errors.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        opened = started && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!opened) {
        log("Mixer: no audio device (%s): the game runs silent", SDL_GetError());
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted) log("Mixer: some decoders are missing: %s", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

void MixerAudioBackend::playMusic(const std::string& file, bool loop) {
    Sounds& s = *sounds_;
    if (!s.music || file != s.musicFile) {
        Data bytes = readForDecoding(file, "music");
        if (bytes.isNull()) return;
        Stream stream = memoryStream(bytes);
        Mix_Music* music = stream ? Mix_LoadMUS_RW(stream.get(), 0) : nullptr;
        if (!music) {
            log("Mixer: cannot decode music %s: %s", file.c_str(), Mix_GetError());
            return;
        }
        s.music.reset(music); // frees (and halts) the previous music before its stream and bytes go
        s.musicStream = std::move(stream);
        s.musicBytes = std::move(bytes);
        s.musicFile = file;
    }
    if (Mix_PlayMusic(s.music.get(), loop ? -1 : 1) != 0)
        log("Mixer: cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

Mix_Chunk* MixerAudioBackend::Sounds::chunkFor(const std::string& file) {
    if (auto it = chunks.find(file); it != chunks.end()) return it->second.get();
    Data bytes = readForDecoding(file, "effect");
    if (bytes.isNull()) return nullptr;
    // A chunk is decoded completely at load, so the bytes may go afterwards.
    Stream stream = memoryStream(bytes);
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream.get(), 0) : nullptr;
    if (!chunk) {
        log("Mixer: cannot decode effect %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks.emplace(file, chunk);
    return chunk;
}

unsigned MixerAudioBackend::playEffect(const std::string& file, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* chunk = sounds_->chunkFor(file);
    if (!chunk) return 0;
    // A free channel, or else the one that has played longest.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return 0;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1)));
    const auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        log("Mixer: cannot play effect %s: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    return static_cast<unsigned>(channel) + 1;
}

void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

} // namespace tb
