/*
 * Decodes MP3 data held in memory by giving libmpg123 two callbacks that read and seek in it as if
 * it were a file. open() settles the output format and rate before handing out a decoder, and
 * read() then pulls frames. The callbacks move the position in source_, while ended_ stops read()
 * from calling the library again until rewind() succeeds.
 */
#include "engine/audio/Mpg123Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace tb {

namespace {

mpg123_ssize_t readSource(void* handle, void* out, size_t bytes) {
    auto* source = static_cast<Mpg123Decoder::Source*>(handle);
    // Cannot wrap, since seekSource keeps the position within the size. At the end this returns 0,
    // which libmpg123 takes as end of file.
    const size_t left = source->bytes->size() - source->at;
    const size_t n = std::min(left, bytes);
    std::memcpy(out, source->bytes->bytes() + source->at, n);
    source->at += n;
    return mpg123_ssize_t(n);
}

off_t seekSource(void* handle, off_t offset, int whence) {
    auto* source = static_cast<Mpg123Decoder::Source*>(handle);
    const off_t size = off_t(source->bytes->size());
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(source->at) : size;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const off_t to = base + offset;
    // The end itself is a valid position. With 1000 bytes, SEEK_END and -128 gives 872; a refused
    // seek leaves the position unchanged.
    if (to < 0 || to > size) return -1;
    source->at = size_t(to);
    return to;
}

void initLibrary() {
    // Needed once by libmpg123 before 1.27; harmless after.
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

} // namespace

std::unique_ptr<SoundDecoder> Mpg123Decoder::open(std::shared_ptr<const Data> bytes, std::string* error) {
    // The reason is written through error unchecked, so callers must pass a valid pointer.
    if (!bytes || bytes->isNull()) {
        *error = "no bytes";
        return nullptr;
    }
    initLibrary();
    std::unique_ptr<Mpg123Decoder> decoder(new Mpg123Decoder());
    // The library keeps a pointer to source_, which stays valid because the decoder lives on the
    // heap.
    decoder->source_.bytes = std::move(bytes);
    int status = MPG123_OK;
    decoder->handle_ = mpg123_new(nullptr, &status);
    mpg123_handle* h = decoder->handle_;
    if (!h) {
        *error = mpg123_plain_strerror(status);
        return nullptr;
    }
    // Only 16-bit stereo comes out, whatever the stream holds; no message goes to stderr.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(h, readSource, seekSource, nullptr) != MPG123_OK ||
        mpg123_open_handle(h, &decoder->source_) != MPG123_OK ||
        mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK) {
        *error = mpg123_strerror(h);
        return nullptr;
    }
    if (channels != 2 || encoding != MPG123_ENC_SIGNED_16 || rate <= 0) {
        *error = "an output format other than 16-bit stereo";
        return nullptr;
    }
    // The format stays as it is for the whole stream.
    mpg123_format_none(h);
    mpg123_format(h, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    decoder->rate_ = int(rate);
    return decoder;
}

Mpg123Decoder::~Mpg123Decoder() {
    if (!handle_) return;
    mpg123_close(handle_);
    mpg123_delete(handle_);
}

size_t Mpg123Decoder::read(int16_t* out, size_t frames) {
    size_t got = 0;
    while (got < frames && !ended_) {
        size_t done = 0;
        const int status =
            mpg123_read(handle_, reinterpret_cast<unsigned char*>(out + 2 * got), (frames - got) * 4, &done);
        // A frame is 4 bytes, two 16-bit samples. If 1024 frames are wanted and 2400 bytes come,
        // got is 600 and the next call writes at out + 1200.
        got += done / 4;
        if (status == MPG123_DONE || (status != MPG123_OK && status != MPG123_NEW_FORMAT)) ended_ = true;
        // Success without any bytes would otherwise repeat this loop forever.
        if (status == MPG123_OK && done == 0) ended_ = true;
    }
    return got;
}

bool Mpg123Decoder::rewind() {
    if (mpg123_seek(handle_, 0, SEEK_SET) < 0) return false;
    ended_ = false;
    return true;
}

} // namespace tb
