#pragma once
// A compressed sound decoded piece by piece into interleaved 16-bit stereo at the sound's own rate.
#include <cstddef>
#include <cstdint>

namespace tb {

class SoundDecoder {
  public:
    virtual ~SoundDecoder() = default;
    // Frames a second of what read() gives.
    virtual int rate() const = 0;
    // Up to `frames` stereo frames into out (2 x frames samples); fewer only at the end or on a
    // fault, then 0 until rewind().
    virtual size_t read(int16_t* out, size_t frames) = 0;
    // Back to the first frame; false when the sound cannot start again.
    virtual bool rewind() = 0;
};

} // namespace tb
