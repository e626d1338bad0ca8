/*
 * Makes interleaved stereo samples, either streamed by a decoder or filled into a decoded sound at
 * once.
 */
#include "tests/support/ToneSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ToneDecoder::~ToneDecoder() {
    if (!journal_) return;
    // The thread is stored before the count goes up, so whoever sees the new count also sees the
    // thread.
    journal_->destroyedOn = std::this_thread::get_id();
    ++journal_->destroyed;
}

size_t ToneDecoder::read(int16_t* out, size_t frames) {
    // Never passes the end: with 10 frames, reads of 4 return 4, 4, 2 and then 0 until a rewind.
    const size_t n = std::min(frames, frames_ - at_);
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = left_;
        out[2 * i + 1] = right_;
    }
    at_ += n;
    return n;
}

bool ToneDecoder::rewind() {
    if (journal_) ++journal_->rewinds;
    at_ = 0;
    return true;
}

std::shared_ptr<const tb::DecodedSound> toneSound(int rate, size_t frames, int16_t left, int16_t right) {
    auto sound = std::make_shared<tb::DecodedSound>();
    sound->rate = rate;
    sound->samples.resize(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        sound->samples[2 * i] = left;
        sound->samples[2 * i + 1] = right;
    }
    return sound;
}

std::shared_ptr<const tb::DecodedSound> sineSound(int rate, size_t frames, int16_t amplitude, double hz) {
    auto sound = std::make_shared<tb::DecodedSound>();
    sound->rate = rate;
    sound->samples.resize(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        // At rate 48000, 12000 hz and amplitude 1000 the samples run 0, 1000, 0, -1000, rounded to
        // the nearest integer.
        const double s = amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate);
        sound->samples[2 * i] = sound->samples[2 * i + 1] = int16_t(std::lround(s));
    }
    return sound;
}
