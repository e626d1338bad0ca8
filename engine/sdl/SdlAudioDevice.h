#pragma once
// SDL2's default audio device, whose callback pulls the engine's mix (16-bit, at the rate and channel
// count the device took). The header names no SDL type, so its users need no SDL headers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace tb {

class SdlAudioDevice {
  public:
    // Fills out with `frames` frames of `channels` interleaved samples at `rate`; on SDL's audio thread.
    using Pull = std::function<void(int16_t* out, size_t frames, int rate, int channels)>;
    // A frame count small enough that a pause is heard within a few hundredths of a second.
    static constexpr int BUFFER_FRAMES = 512;

    // Opens the device and starts pulling; logs and returns null when there is none.
    static std::unique_ptr<SdlAudioDevice> open(Pull pull);
    // Stops the callback (waiting for a running one) and closes the device.
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }

  private:
    SdlAudioDevice() = default;
    static void callback(void* self, uint8_t* stream, int bytes);

    Pull pull_;
    uint32_t device_ = 0;
    int rate_ = 0, channels_ = 0;
};

} // namespace tb
