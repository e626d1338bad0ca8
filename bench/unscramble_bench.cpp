// In-place unscramble of a 64 MiB buffer against memcpy of the same buffer into another one.
#include "assets/Scramble.h"
#include "bench/BenchReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace {

double seconds(auto&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    constexpr size_t SIZE = size_t{64} << 20;
    constexpr int ROUNDS = 15;
    std::unique_ptr<unsigned char[]> source(new unsigned char[SIZE]);
    std::unique_ptr<unsigned char[]> target(new unsigned char[SIZE]);
    // Writing each byte also maps the source's pages before timing.
    for (size_t i = 0; i < SIZE; ++i)
        source[i] = static_cast<unsigned char>(i * 31);
    std::memset(target.get(), 0, SIZE); // every page mapped before timing

    double unscramble = std::numeric_limits<double>::max();
    double copy = std::numeric_limits<double>::max();
    volatile unsigned char sink = 0;
    // The fastest round counts on each side. The source is never refilled, so each round
    // unscrambles what the round before left, over the same number of bytes.
    for (int round = 0; round < ROUNDS; ++round) {
        unscramble = std::min(unscramble, seconds([&] { unscrambleInPlace(source.get(), SIZE, 61); }));
        copy = std::min(copy, seconds([&] { std::memcpy(target.get(), source.get(), SIZE); }));
        // Reading both buffers into a volatile keeps the compiler from dropping the timed work.
        // The largest index, 14 * 8191 = 114674, is far inside the buffers.
        sink = sink + source[static_cast<size_t>(round) * 4099] + target[static_cast<size_t>(round) * 8191];
    }
    const double mib = static_cast<double>(SIZE) / (1 << 20);
    std::printf("unscramble %.0f MiB/s, memcpy %.0f MiB/s\n", mib / unscramble, mib / copy);
    // Time of the copy over time of the unscramble, so higher is better: 6 ms against 4 ms gives
    // 1.5, which is a lower limit here.
    reportBench("unscramble", copy / unscramble, 1.5, false);
    return 0;
}
