#pragma once
// A small additive synthesiser: band-limited tones with envelopes and pitch glides, filtered noise,
// and a 16-bit mono WAV writer. Everything runs at 22050 Hz.
#include "Registry.h"

#include <cstdint>
#include <vector>

namespace assetgen::sound {

inline constexpr int kRate = 22050;

enum class Shape {
    Sine,
    Square,   // odd harmonics, falling as 1/k
    Saw,      // every harmonic, falling as 1/k
    Triangle, // odd harmonics, falling as 1/k^2
};

struct Note {
    double start = 0; // seconds
    double length = 0.2;
    double freq = 440; // Hz at the start
    double amp = 0.5;
    Shape shape = Shape::Sine;
    double endFreq = 0;      // glides to this frequency over the note; 0 = no glide
    double attack = 0.01;    // seconds of fade-in
    double release = 0.05;   // seconds of fade-out at the end
    double decay = 0;        // exponential fall per second after the attack
    double vibratoRate = 0;  // Hz
    double vibratoDepth = 0; // fraction of the frequency
    double tremoloRate = 0;  // Hz of a loudness wobble
    double tremoloDepth = 0; // 0..1
};

struct Noise {
    double start = 0;
    double length = 0.2;
    double amp = 0.3;
    double attack = 0.005;
    double release = 0.05;
    double decay = 0;
    double smooth = 0.5;   // 0 = white hiss, close to 1 = dull rumble
    double endSmooth = -1; // moves to this smoothing over the noise; < 0 = unchanged
    uint32_t seed = 1;
};

// MIDI note number to frequency (69 = A4 = 440 Hz).
double midi(double note);

class Wave {
  public:
    // `loop`: sound that runs past the end continues at the start, so the wave repeats seamlessly.
    explicit Wave(double seconds, bool loop = false);

    void add(const Note& note);
    void add(const Noise& noise);
    // Scales the whole wave so that its loudest sample reaches `peak` (0..1).
    void normalize(double peak = 0.85);

    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    Bytes toWav() const;

  private:
    void mix(long index, double value);
    static double envelope(double t, double length, double attack, double release, double decay);

    std::vector<float> samples_;
    bool loop_;
};

} // namespace assetgen::sound
