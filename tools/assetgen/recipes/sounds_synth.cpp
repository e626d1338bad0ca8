/*
 * Turns descriptions of tones and noises into samples and the samples into a WAV file. Each add
 * computes its sound sample by sample, shapes it with envelope and hands it to mix, which sums it
 * into the shared buffer and decides what happens beyond the ends. The sums may exceed 1, so
 * normalize belongs after the last add and before toWav, which clips whatever is still too loud.
 */
#include "sounds_synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace assetgen::sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kHighest = 9000; // no harmonic above this, well below half the sample rate

double shapeSample(Shape shape, double phase, double freq) {
    const double first = std::sin(phase);
    if (shape == Shape::Sine) return first;
    // sin(k x) by the recurrence sin(k x) = 2 cos(x) sin((k - 1) x) - sin((k - 2) x).
    const double twoCos = 2 * std::cos(phase);
    double previous = 0, current = first, sum = 0;
    // Harmonics stop below kHighest, as higher ones would fold back as false tones: at 1000 Hz the
    // last k is 8, so a square gets 1, 3, 5 and 7. From 9000 Hz up every shape but the sine is
    // silent.
    for (int k = 1; k <= 15 && k * freq < kHighest; ++k) {
        if (shape == Shape::Saw)
            sum += current / k;
        else if (k % 2 == 1)
            sum += shape == Shape::Square ? current / k : ((k / 2) % 2 ? -current : current) / (k * k);
        // This step also runs for the even harmonics a square or triangle leaves out, because the
        // recurrence needs both preceding values.
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    // Scaled so that every shape peaks close to the sine's 1.
    switch (shape) {
    case Shape::Square:
        return sum * 1.2;
    case Shape::Saw:
        return sum * 0.6;
    default:
        return sum * 0.81;
    }
}

// Writes little-endian fields into a buffer sized in advance.
class ByteWriter {
  public:
    // Keeps a bare pointer and checks no bounds: the buffer must hold everything written and must
    // not be resized meanwhile.
    explicit ByteWriter(Bytes& out) : p_(out.data()) {}
    void number(uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            *p_++ = static_cast<uint8_t>(value >> (8 * i));
    }
    void tag(const char* text) {
        std::memcpy(p_, text, 4);
        p_ += 4;
    }

  private:
    uint8_t* p_;
};

} // namespace

double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

Wave::Wave(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::max(seconds, 0.0) * kRate), 0.0f), loop_(loop) {}

void Wave::mix(long index, double value) {
    const long size = static_cast<long>(samples_.size());
    if (size == 0) return;
    // The second modulo handles negative positions: with 100 samples, -5 becomes 95 and 103
    // becomes 3. The check for an empty wave has to come first, or this would divide by zero.
    if (loop_) index = ((index % size) + size) % size;
    if (index < 0 || index >= size) return;
    samples_[index] += static_cast<float>(value);
}

double Wave::envelope(double t, double length, double attack, double release, double decay) {
    double level = attack > 0 && t < attack ? t / attack : 1.0;
    // The fades multiply, so attack and release may overlap in a short note. With length 0.2 and
    // release 0.05, the level at 0.175 s is half.
    if (release > 0 && t > length - release) level *= std::max(0.0, (length - t) / release);
    if (decay > 0) level *= std::exp(-decay * std::max(0.0, t - attack));
    return level;
}

void Wave::add(const Note& n) {
    const long first = std::lround(n.start * kRate);
    const long count = std::lround(n.length * kRate);
    const double endFreq = n.endFreq > 0 ? n.endFreq : n.freq;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Exponential glide: equal steps of pitch, as the ear hears them.
        double freq = n.freq * std::pow(endFreq / n.freq, t / n.length);
        if (n.vibratoDepth > 0) freq *= 1 + n.vibratoDepth * std::sin(kTwoPi * n.vibratoRate * t);
        // The phase is summed step by step from the current frequency. Computing it from t alone
        // would make it jump while the pitch glides or wobbles.
        phase = std::fmod(phase + kTwoPi * freq / kRate, kTwoPi);
        double level = n.amp * envelope(t, n.length, n.attack, n.release, n.decay);
        if (n.tremoloDepth > 0)
            level *= 1 - n.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * n.tremoloRate * t));
        mix(first + i, level * shapeSample(n.shape, phase, freq));
    }
}

void Wave::add(const Noise& n) {
    const long first = std::lround(n.start * kRate);
    const long count = std::lround(n.length * kRate);
    std::minstd_rand rng(n.seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const double endSmooth = n.endSmooth < 0 ? n.smooth : n.endSmooth;
    double low = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double smooth = n.smooth + (endSmooth - n.smooth) * t / n.length;
        // One-pole low-pass; louder when smoother, so the rumble is not lost.
        low = smooth * low + (1 - smooth) * white(rng);
        const double gain = 1 + 3 * smooth;
        mix(first + i, n.amp * gain * low * envelope(t, n.length, n.attack, n.release, n.decay));
    }
}

void Wave::normalize(double peak) {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // A silent or empty wave stays as it is, since there is no peak to divide by.
    if (loudest <= 0) return;
    const float scale = static_cast<float>(peak / loudest);
    for (float& s : samples_)
        s *= scale;
}

Bytes Wave::toWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    Bytes out(44 + dataBytes);
    ByteWriter w(out);
    w.tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    w.number(36 + dataBytes, 4);
    w.tag("WAVE");
    w.tag("fmt ");
    w.number(16, 4);        // format chunk size
    w.number(1, 2);         // PCM
    w.number(1, 2);         // mono
    w.number(kRate, 4);     // samples per second
    w.number(kRate * 2, 4); // bytes per second
    w.number(2, 2);         // bytes per frame
    w.number(16, 2);        // bits per sample
    w.tag("data");
    w.number(dataBytes, 4);
    for (float s : samples_) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767);
        w.number(static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffff, 2);
    }
    return out;
}

} // namespace assetgen::sound
