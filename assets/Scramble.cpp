#include "assets/Scramble.h"

#include <cstring>

namespace {

// 32 bytes a vector: GCC lowers it to whatever SIMD width the target has, so the pass vectorises at
// -O2 where a plain byte loop stays scalar.
typedef unsigned char Block __attribute__((vector_size(32)));
constexpr size_t BLOCK = sizeof(Block);

void addInPlace(unsigned char* bytes, size_t size, unsigned char delta) {
    Block add;
    std::memset(&add, delta, sizeof add);
    size_t i = 0;
    for (; i + 2 * BLOCK <= size; i += 2 * BLOCK) {
        Block a, b;
        std::memcpy(&a, bytes + i, BLOCK);
        std::memcpy(&b, bytes + i + BLOCK, BLOCK);
        a += add;
        b += add;
        std::memcpy(bytes + i, &a, BLOCK);
        std::memcpy(bytes + i + BLOCK, &b, BLOCK);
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
