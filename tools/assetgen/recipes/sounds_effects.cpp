// Short effects: beeps, chimes, buzzers, boings, claps and splashes.
#include "sounds_catalog.h"

#include <random>

namespace assetgen::sound {

namespace {

// A bright bell: a sine with two quieter, slightly detuned overtones, ringing out.
void bell(Wave& w, double start, double freq, double amp, double length = 0.5) {
    // The overtones are shorter and decay faster than the main tone, so the bell starts bright and
    // ends mellow. At 880 Hz and 0.5 s they are about 1769 Hz for 0.35 s and 2658 Hz for 0.25 s.
    w.add(Note{.start = start, .length = length, .freq = freq, .amp = amp, .attack = 0.003, .decay = 6});
    w.add(Note{.start = start,
               .length = length * 0.7,
               .freq = freq * 2.01,
               .amp = amp * 0.35,
               .attack = 0.003,
               .decay = 9});
    w.add(Note{.start = start,
               .length = length * 0.5,
               .freq = freq * 3.02,
               .amp = amp * 0.15,
               .attack = 0.003,
               .decay = 12});
}

// Every effect ends here, so the `amp` values above and below set the balance between layers, not
// the final loudness.
Wave finished(Wave w) {
    w.normalize();
    return w;
}

} // namespace

Wave countdown() {
    Wave w(1.5);
    // Beeps start at 0, 0.5 and 1.0 s; the wave runs on to 1.5 s, so the last beep is followed by
    // the same pause as the others.
    for (int i = 0; i < 3; ++i)
        w.add(Note{.start = i * 0.5,
                   .length = 0.16,
                   .freq = 880,
                   .amp = 0.5,
                   .shape = Shape::Square,
                   .attack = 0.005,
                   .release = 0.03});
    return finished(w);
}

Wave right(int variant) {
    // The wave must hold the last bell: variant 0 ends at 0.27 + 0.4 = 0.67 s, the other at 0.14 +
    // 0.45 = 0.59 s.
    Wave w(variant == 0 ? 0.7 : 0.6);
    if (variant == 0) {
        const double notes[] = {72, 76, 79, 84}; // C E G C: a happy arpeggio
        for (int i = 0; i < 4; ++i)
            bell(w, i * 0.09, midi(notes[i]), 0.4, 0.4);
        return finished(w);
    }
    bell(w, 0.0, midi(88), 0.5); // ding-ding, high
    bell(w, 0.14, midi(91), 0.5, 0.45);
    return finished(w);
}

Wave wrong(int variant) {
    Wave w(variant == 0 ? 0.65 : 0.4);
    if (variant == 0) {
        // Two sagging buzzes, each falling three semitones: 58 to 55, then 54 to 51. The second
        // starts at 0.28 s, just before the first ends at 0.3 s, so there is no gap.
        for (int i = 0; i < 2; ++i)
            w.add(Note{.start = i * 0.28,
                       .length = 0.3,
                       .freq = midi(58 - 4 * i),
                       .amp = 0.5,
                       .shape = Shape::Square,
                       .endFreq = midi(55 - 4 * i),
                       .release = 0.08});
        return finished(w);
    }
    // The fast, deep tremolo chops the low saw tone into a rattle, 24 pulses a second.
    w.add(Note{.start = 0,
               .length = 0.4,
               .freq = 130,
               .amp = 0.5,
               .shape = Shape::Saw,
               .endFreq = 110,
               .release = 0.1,
               .tremoloRate = 24,
               .tremoloDepth = 0.6});
    return finished(w);
}

Wave result() {
    Wave w(1.5);
    const double notes[] = {67, 72, 76, 79};
    // A quick run up on the first three notes, ending at 0.47 s, just before the chord at 0.5 s.
    for (int i = 0; i < 3; ++i)
        w.add(Note{.start = i * 0.16,
                   .length = 0.15,
                   .freq = midi(notes[i]),
                   .amp = 0.35,
                   .shape = Shape::Square,
                   .release = 0.04});
    // The held chord is C major with the E lowest, and it ends at 1.45 s, inside the 1.5 s wave.
    // The bell below starts with it and rings an octave above its highest note.
    for (double n : {79.0, 84.0, 76.0})
        w.add(Note{.start = 0.5,
                   .length = 0.95,
                   .freq = midi(n),
                   .amp = 0.3,
                   .shape = Shape::Triangle,
                   .release = 0.4,
                   .vibratoRate = 6,
                   .vibratoDepth = 0.01});
    bell(w, 0.5, midi(96), 0.25, 0.9);
    return finished(w);
}

// Odd numbers are sine tones that rise, even ones triangle tones that fall. Number 3 goes from 270
// to 432 Hz in 0.45 s with a wobble of 18; number 4 goes from 315 to 220.5 Hz in 0.6 s with a
// wobble of 9.
Wave spring(int number) {
    // Each boing has its own pitch, wobble speed and length.
    const double base = 180 + (number - 1) * 45;
    const double wobble = 9 + (number % 4) * 3;
    Wave w(0.45 + (number % 3) * 0.15);
    w.add(Note{.start = 0,
               .length = w.seconds(),
               .freq = base,
               .amp = 0.55,
               .shape = number % 2 ? Shape::Sine : Shape::Triangle,
               .endFreq = base * (number % 2 ? 1.6 : 0.7),
               .attack = 0.005,
               .release = 0.08,
               .decay = 3,
               .vibratoRate = wobble,
               .vibratoDepth = 0.18});
    return finished(w);
}

// Three layers make the thud: a low tone dropping from 160 to 55 Hz, a very short burst of noise
// for the contact, and a faint bell just after it.
Wave dropped() {
    Wave w(0.35);
    w.add(Note{
        .start = 0, .length = 0.3, .freq = 160, .amp = 0.7, .endFreq = 55, .attack = 0.002, .decay = 10});
    w.add(Noise{.start = 0, .length = 0.06, .amp = 0.3, .attack = 0.001, .release = 0.04, .smooth = 0.6});
    bell(w, 0.02, midi(84), 0.15, 0.25);
    return finished(w);
}

Wave applause(int variant) {
    Wave w(1.5);
    // The seed depends only on the variant, so a variant gets the same claps each time it is
    // built. Variant 2 is seeded with 1967.
    std::minstd_rand rng(static_cast<unsigned>(variant) * 977u + 13u);
    // The latest clap starts before 1.3 s and lasts 0.05 s, so it fits in the 1.5 s wave.
    std::uniform_real_distribution<double> when(0.0, 1.3), pitch(0.2, 0.55);
    const int claps = 40 + variant * 12; // a bigger crowd for each variant
    // Each clap draws its start, smoothness and seed in that order. Adding, removing or reordering
    // a draw changes all the claps after it.
    for (int i = 0; i < claps; ++i)
        w.add(Noise{.start = when(rng),
                    .length = 0.05,
                    .amp = 0.22,
                    .attack = 0.001,
                    .release = 0.04,
                    .smooth = pitch(rng),
                    .seed = static_cast<uint32_t>(rng())});
    // A cheer on top, rising differently for each variant.
    const double cheer = midi(72 + variant * 2);
    // Later variants start higher and climb further: variant 0 ends at 1.3 times its start,
    // variant 4 at 1.7 times.
    w.add(Note{.start = 0.05,
               .length = 0.9,
               .freq = cheer,
               .amp = 0.25,
               .shape = Shape::Triangle,
               .endFreq = cheer * (1.3 + 0.1 * variant),
               .attack = 0.05,
               .release = 0.3,
               .vibratoRate = 7,
               .vibratoDepth = 0.02});
    if (variant % 2 == 1) bell(w, 0.9, midi(84 + variant), 0.2, 0.5);
    return finished(w);
}

// Two syllables with a short gap from 0.22 to 0.26 s. The first rises a semitone; the second
// starts five semitones below the first and falls by three.
Wave uhOh() {
    Wave w(0.6);
    w.add(Note{.start = 0,
               .length = 0.22,
               .freq = midi(67),
               .amp = 0.5,
               .shape = Shape::Triangle,
               .endFreq = midi(68),
               .release = 0.05,
               .vibratoRate = 5,
               .vibratoDepth = 0.01});
    w.add(Note{.start = 0.26,
               .length = 0.32,
               .freq = midi(62),
               .amp = 0.5,
               .shape = Shape::Triangle,
               .endFreq = midi(59),
               .release = 0.12});
    return finished(w);
}

Wave waterSpray() {
    Wave w(1.3);
    // The long noise is the spray itself; its smoothing grows from 0.05 to 0.4, so it becomes
    // duller as it fades.
    w.add(Noise{.start = 0,
                .length = 1.25,
                .amp = 0.35,
                .attack = 0.25,
                .release = 0.5,
                .smooth = 0.05,
                .endSmooth = 0.4,
                .seed = 7});
    // A fixed seed keeps the droplets the same from run to run.
    std::minstd_rand rng(99);
    std::uniform_real_distribution<double> when(0.1, 1.1), drop(900, 2200);
    for (int i = 0; i < 14; ++i) {
        // Drawn before the note because it is used twice: each droplet chirps up by half, for
        // instance from 1000 to 1500 Hz. The last one ends by 1.16 s, while the spray is still
        // sounding.
        const double f = drop(rng);
        w.add(Note{.start = when(rng),
                   .length = 0.06,
                   .freq = f,
                   .amp = 0.18,
                   .endFreq = f * 1.5,
                   .attack = 0.002,
                   .release = 0.03});
    }
    return finished(w);
}

} // namespace assetgen::sound
