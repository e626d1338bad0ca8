#pragma once
// A 16-bit PCM WAV file written as the sound comes; its sizes are set when it is finished (or goes).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class WavWriter {
  public:
    // Null, with the reason in *error, when the file cannot be written.
    static std::unique_ptr<WavWriter> create(const std::string& path, int rate, int channels,
                                             std::string* error);
    ~WavWriter() { finish(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const int16_t* samples, size_t frames);
    // Writes the sizes into the header; false when the file could not be written whole.
    bool finish();
    int rate() const { return rate_; }
    int channels() const { return channels_; }

  private:
    WavWriter() = default;
    void header();

    std::ofstream out_;
    int rate_ = 0, channels_ = 0;
    uint64_t dataBytes_ = 0;
};
