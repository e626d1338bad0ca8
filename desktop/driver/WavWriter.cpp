/*
 * Streams 16-bit samples to disk behind a 44-byte header that is written twice. Creating the
 * writer puts the header down with a data size of zero, which reserves its place; samples are then
 * appended and their bytes counted, and finishing goes back to the start to write the header again
 * with the real sizes.
 */
#include "desktop/driver/WavWriter.h"

#include <algorithm>
#include <limits>

namespace {

// Low byte first whatever the machine's own byte order, as WAV requires: 0x1234 in 2 bytes goes
// out as 34, then 12.
void put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xff));
}

} // namespace

std::unique_ptr<WavWriter> WavWriter::create(const std::string& path, int rate, int channels,
                                             std::string* error) {
    std::unique_ptr<WavWriter> wav(new WavWriter());
    wav->out_.open(path, std::ios::binary | std::ios::trunc);
    if (!wav->out_) {
        *error = "cannot write the sound to " + path;
        return nullptr;
    }
    wav->rate_ = rate;
    wav->channels_ = channels;
    wav->header();
    return wav;
}

void WavWriter::header() {
    // A RIFF file holds at most 4 GiB; longer sound keeps being written with the largest size.
    const auto data = uint32_t(std::min<uint64_t>(dataBytes_, std::numeric_limits<uint32_t>::max() - 36));
    out_.seekp(0);
    out_ << "RIFF";
    put(out_, 36 + data, 4);
    out_ << "WAVEfmt ";
    put(out_, 16, 4);
    put(out_, 1, 2); // PCM
    put(out_, uint32_t(channels_), 2);
    put(out_, uint32_t(rate_), 4);
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    put(out_, uint32_t(rate_ * channels_ * 2), 4);
    put(out_, uint32_t(channels_ * 2), 2);
    put(out_, 16, 2);
    out_ << "data";
    put(out_, data, 4);
}

void WavWriter::write(const int16_t* samples, size_t frames) {
    const size_t n = frames * size_t(channels_);
    for (size_t i = 0; i < n; ++i)
        put(out_, uint16_t(samples[i]), 2);
    dataBytes_ += n * 2;
}

bool WavWriter::finish() {
    // A second call, such as the destructor's after an explicit finish, changes nothing.
    if (!out_.is_open()) return true;
    header();
    out_.close();
    // Stream failures stick, so an earlier failed write shows here too.
    return !out_.fail();
}
