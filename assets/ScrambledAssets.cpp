/*
 * Connects the byte restore to the file loader; files whose names do not mark them as scrambled
 * pass through unchanged.
 */
#include "assets/ScrambledAssets.h"

#include "assets/Scramble.h"
#include "engine/io/FileLoader.h"

static_assert(TAMBRE_SCRAMBLE_OFFSET >= 0 && TAMBRE_SCRAMBLE_OFFSET <= 255, "the offset is one byte");

unsigned char ScrambledAssets::offset() {
    return static_cast<unsigned char>(TAMBRE_SCRAMBLE_OFFSET);
}

void ScrambledAssets::install() {
    tb::FileLoader::instance().setContentFilter(&ScrambledAssets::restore);
}

void ScrambledAssets::restore(const std::string& fullPath, unsigned char* bytes, size_t size) {
    if (!isScrambledName(fullPath)) return;
    // With an offset of 10, a stored 5 becomes (5 + 246) mod 256 = 251.
    unscrambleInPlace(bytes, size, offset());
}
