/*
 * Connects SDL's audio thread to the pull function given to open: once the device is unpaused,
 * callback hands SDL's buffers to pull_ with the rate and channel count the device took, until the
 * destructor closes it.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include "engine/base/Log.h"
#include "engine/sdl/QuietStderr.h"

#include <SDL.h>

namespace tb {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Pull pull) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->pull_ = std::move(pull);
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = BUFFER_FRAMES;
    want.callback = callback;
    want.userdata = device.get();
    {
        // Without a sound card the drivers below SDL print a screenful of their own errors.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("Audio: no audio device (%s): the game runs silent", SDL_GetError());
            return nullptr;
        }
        // The rate alone may differ from what was asked: SDL converts the rest, so the buffers
        // stay 16-bit.
        device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device->device_ == 0) {
        log("Audio: no audio device (%s): the game runs silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, so both values are set before callback first divides by channels_.
    device->rate_ = have.freq;
    device->channels_ = have.channels;
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // For example 2048 bytes of 16-bit stereo are 2048 / (2 * 2) = 512 frames.
    const size_t frames = size_t(bytes) / (sizeof(int16_t) * size_t(device->channels_));
    device->pull_(reinterpret_cast<int16_t*>(stream), frames, device->rate_, device->channels_);
}

} // namespace tb
