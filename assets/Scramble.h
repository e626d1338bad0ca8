#pragma once
// The byte rule of scrambled assets, shared by the loader and the asset tool: every byte b of a
// scrambled file is stored as (b + k) mod 256. Files are recognised by name only.
#include <cstddef>
#include <string_view>

// (byte + k) mod 256 over the whole buffer, in place: the packaging direction.
void scrambleInPlace(unsigned char* bytes, size_t size, unsigned char k);
// (byte - k) mod 256 over the whole buffer, in place: the loading direction.
void unscrambleInPlace(unsigned char* bytes, size_t size, unsigned char k);
// True when the last six characters of the full path are exactly ".kvrnt" or ".kvjpg".
bool isScrambledName(std::string_view fullPath);
