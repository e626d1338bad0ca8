#pragma once
// Scrambled packaged assets: installed as the file loader's content filter at start-up, so every
// whole-file read of a ".kvrnt" or ".kvjpg" file hands on the restored bytes.
#include <cstddef>
#include <string>

class ScrambledAssets {
  public:
    // The build's offset K.
    static unsigned char offset();
    // Sets the restore step as tb::FileLoader's content filter.
    static void install();
    // Restores the bytes in place when the resolved full path names a scrambled file.
    static void restore(const std::string& fullPath, unsigned char* bytes, size_t size);
};
