#include "assets/Scramble.h"

#include <cstring>

namespace {

// 16-byte vectors, the SSE2/NEON register width every target has: GCC keeps them in registers and
// the pass runs 64 bytes a step at -O2, where a plain byte loop stays scalar.
typedef unsigned char Block __attribute__((vector_size(16)));
constexpr size_t BLOCK = sizeof(Block);
constexpr size_t STEP = 4 * BLOCK;

void addInPlace(unsigned char* bytes, size_t size, unsigned char delta) {
    const Block add = {delta, delta, delta, delta, delta, delta, delta, delta,
                       delta, delta, delta, delta, delta, delta, delta, delta};
    size_t i = 0;
    for (; i + STEP <= size; i += STEP) {
        Block a, b, c, d;
        std::memcpy(&a, bytes + i, BLOCK);
        std::memcpy(&b, bytes + i + BLOCK, BLOCK);
        std::memcpy(&c, bytes + i + 2 * BLOCK, BLOCK);
        std::memcpy(&d, bytes + i + 3 * BLOCK, BLOCK);
        a += add;
        b += add;
        c += add;
        d += add;
        std::memcpy(bytes + i, &a, BLOCK);
        std::memcpy(bytes + i + BLOCK, &b, BLOCK);
        std::memcpy(bytes + i + 2 * BLOCK, &c, BLOCK);
        std::memcpy(bytes + i + 3 * BLOCK, &d, BLOCK);
    }
    for (; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(bytes[i] + delta);
}

} // namespace

void scrambleInPlace(unsigned char* bytes, size_t size, unsigned char k) {
    addInPlace(bytes, size, k);
}

void unscrambleInPlace(unsigned char* bytes, size_t size, unsigned char k) {
    addInPlace(bytes, size, static_cast<unsigned char>(256 - k));
}

bool isScrambledName(std::string_view fullPath) {
    if (fullPath.size() < 6) return false;
    std::string_view ext = fullPath.substr(fullPath.size() - 6);
    return ext == ".kvrnt" || ext == ".kvjpg";
}
