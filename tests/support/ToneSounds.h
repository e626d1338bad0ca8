#pragma once
// Sounds of known samples for the mixer's tests: a decoder of constant stereo frames, a decoded sound
// of the same, and a decoded sine.
#include "engine/audio/DecodedSound.h"
#include "engine/audio/SoundDecoder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

// `frames` frames of (left, right) at `rate`; counts its rewinds and tells the thread it went on.
class ToneDecoder : public tb::SoundDecoder {
  public:
    struct Journal {
        std::atomic<int> rewinds{0}, destroyed{0};
        std::atomic<std::thread::id> destroyedOn{};
    };
    ToneDecoder(int rate, size_t frames, int16_t left, int16_t right, Journal* journal = nullptr)
        : rate_(rate), frames_(frames), left_(left), right_(right), journal_(journal) {}
    ~ToneDecoder() override;

    int rate() const override { return rate_; }
    size_t read(int16_t* out, size_t frames) override;
    bool rewind() override;

  private:
    int rate_;
    size_t frames_, at_ = 0;
    int16_t left_, right_;
    Journal* journal_;
};

std::shared_ptr<const tb::DecodedSound> toneSound(int rate, size_t frames, int16_t left, int16_t right);
// A sine of `hz` at `amplitude` on both sides.
std::shared_ptr<const tb::DecodedSound> sineSound(int rate, size_t frames, int16_t amplitude, double hz);
