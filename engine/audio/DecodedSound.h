#pragma once
// A sound decoded whole (an effect or a voice): interleaved 16-bit stereo at its own rate.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

struct DecodedSound {
    int rate = 0;
    std::vector<int16_t> samples;

    size_t frames() const { return samples.size() / 2; }
    size_t bytes() const { return samples.size() * sizeof(int16_t); }
};

} // namespace tb
