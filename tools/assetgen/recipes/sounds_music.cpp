// Music loops: eight bars of melody over bass, chord arpeggios and light percussion, each in its own
// key, tempo and instruments. Notes that ring past the end continue at the start, so loops are seamless.
#include "sounds_catalog.h"

#include <algorithm>
#include <vector>

namespace assetgen::sound {

namespace {

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Step {
    int note; // MIDI number; 0 = rest
    double beats;
};

struct Chord {
    int root; // MIDI number of the bass note
    bool minor;
};

struct Instrument {
    Shape shape;
    double amp;
    double decay;   // ringing out (plucked, struck) when > 0
    double vibrato; // depth, for sustained voices
};

// render checks none of this. It indexes chords by bar, so there must be at least kBars of them,
// and the melody's beats have to add up to 32: more would wrap over the tune's opening, fewer
// would leave a gap before the repeat.
struct Song {
    double bpm;
    std::vector<Step> melody;  // kBars bars of kBeatsPerBar beats
    std::vector<Chord> chords; // one per bar
    Instrument lead, arpeggio;
    bool drums; // kick, snare and hats; otherwise a soft shaker
    bool walkingBass;
};

// The release takes at most a third of the note, so that short notes keep some body: a note of
// 0.25 s gets the full 0.08 s, one of 0.214 s about 0.071 s. The vibrato rate has no effect while
// the depth is 0.
void play(Wave& w, const Instrument& in, double start, double length, int note, double amp) {
    w.add(Note{.start = start,
               .length = length,
               .freq = midi(note),
               .amp = amp,
               .shape = in.shape,
               .attack = 0.01,
               .release = std::min(0.08, length / 3),
               .decay = in.decay,
               .vibratoRate = 5.5,
               .vibratoDepth = in.vibrato});
}

void drums(Wave& w, double start, double beat, int bar, bool full) {
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
        const double t = start + eighth * beat / 2;
        // Seeds run from 1 to 120 over the eight bars, so no two hats start from the same seed,
        // yet a rerun repeats the same noise.
        const auto seed = static_cast<uint32_t>(bar * 16 + eighth + 1);
        w.add(Noise{.start = t,
                    .length = 0.05,
                    .amp = full ? 0.07 : 0.05,
                    .attack = 0.002,
                    .release = 0.04,
                    .smooth = full ? 0.0 : 0.15,
                    .seed = seed});
        if (!full) continue;
        if (eighth % 4 == 0)
            w.add(Note{.start = t,
                       .length = 0.18,
                       .freq = 120,
                       .amp = 0.45,
                       .endFreq = 45,
                       .attack = 0.002,
                       .decay = 14});
        // Eighths 2 and 6 are beats two and four, between the kicks on one and three. The offset
        // of 100 gives the snare another seed than the hat that sounds with it.
        if (eighth % 4 == 2)
            w.add(Noise{.start = t,
                        .length = 0.12,
                        .amp = 0.12,
                        .attack = 0.002,
                        .release = 0.08,
                        .smooth = 0.35,
                        .seed = seed + 100});
    }
}

Wave render(const Song& s) {
    const double beat = 60.0 / s.bpm;
    // The wave spans the 32 beats, 16 s at 120 bpm, and loops so that add wraps a ringing tail to
    // the start instead of cutting it.
    Wave w(kBars * kBeatsPerBar * beat, true);
    double t = 0;
    for (const Step& step : s.melody) {
        // The note sounds for 92 percent of its time, which leaves a small gap between repeated
        // pitches. t still moves on by the full time, for rests too, so the melody keeps in step
        // with the bars.
        if (step.note > 0) play(w, s.lead, t, step.beats * beat * 0.92, step.note, s.lead.amp);
        t += step.beats * beat;
    }
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = s.chords[bar];
        const double start = bar * kBeatsPerBar * beat;
        const int third = c.minor ? 3 : 4;
        // Semitones above the root, one per eighth note, played two octaves above the bass: a
        // major chord on 48 gives 72, 76, 79, 84, 79, 76, 72, 79. For a minor chord only the third
        // changes, 75 for 76.
        const int tones[] = {0, third, 7, 12, 7, third, 0, 7};
        for (int i = 0; i < 8; ++i)
            play(w, s.arpeggio, start + i * beat / 2, beat / 2, c.root + 24 + tones[i], s.arpeggio.amp);
        const Instrument bass{Shape::Triangle, 0.4, 2.5, 0};
        // A walking bass plays on each beat: root 43 gives 43, 50, 55, 50. Otherwise b takes only
        // 0 and 2, which picks the root and its octave from walk, each lasting 1.8 beats.
        for (int b = 0; b < kBeatsPerBar; b += s.walkingBass ? 1 : 2) {
            const int walk[] = {0, 7, 12, 7};
            play(w, bass, start + b * beat, beat * (s.walkingBass ? 0.9 : 1.8), c.root + walk[b], bass.amp);
        }
        drums(w, start, beat, bar, s.drums);
    }
    // This has to come last: overlapping voices add up without a limit, and until here the
    // amplitudes only set the balance between them.
    w.normalize(0.8);
    return w;
}

} // namespace

// C major, 16 s long. The lead has no decay, so its notes are sustained and the slight vibrato can
// be heard.
Wave menuMusic() {
    return render(
        {.bpm = 120,
         .melody = {{76, 1},   {79, 0.5}, {76, 0.5}, {72, 1},   {74, 1},   {71, 1},   {74, 0.5}, {79, 0.5},
                    {77, 1},   {74, 1},   {72, 1},   {76, 0.5}, {81, 0.5}, {79, 1},   {76, 1},   {77, 1.5},
                    {76, 0.5}, {74, 2},   {76, 0.5}, {76, 0.5}, {79, 1},   {84, 1},   {79, 1},   {77, 0.5},
                    {76, 0.5}, {74, 1},   {71, 1},   {74, 1},   {72, 0.5}, {74, 0.5}, {76, 1},   {77, 1},
                    {74, 1},   {72, 2},   {0, 1},    {67, 1}},
         .chords = {{48, false},
                    {43, false},
                    {45, true},
                    {41, false},
                    {48, false},
                    {43, false},
                    {41, false},
                    {43, false}},
         .lead = {Shape::Triangle, 0.32, 0, 0.012},
         .arpeggio = {Shape::Sine, 0.12, 4, 0},
         .drums = true,
         .walkingBass = false});
}

// G major; 32 beats at 140 bpm take about 13.7 s.
Wave gameMusic() {
    return render(
        {.bpm = 140,
         .melody = {{67, 0.5}, {71, 0.5}, {74, 0.5}, {71, 0.5}, {79, 1},   {74, 1},   {76, 0.5}, {74, 0.5},
                    {71, 0.5}, {67, 0.5}, {71, 1},   {0, 1},    {72, 0.5}, {76, 0.5}, {79, 0.5}, {76, 0.5},
                    {84, 1},   {79, 1},   {78, 0.5}, {76, 0.5}, {74, 0.5}, {72, 0.5}, {74, 2},   {79, 0.5},
                    {79, 0.5}, {78, 0.5}, {79, 0.5}, {83, 1},   {79, 1},   {76, 0.5}, {76, 0.5}, {74, 0.5},
                    {76, 0.5}, {79, 1},   {76, 1},   {74, 0.5}, {72, 0.5}, {71, 0.5}, {72, 0.5}, {74, 0.5},
                    {78, 0.5}, {81, 1},   {79, 2},   {0, 2}},
         .chords = {{43, false},
                    {40, true},
                    {48, false},
                    {38, false},
                    {43, false},
                    {48, false},
                    {38, false},
                    {43, false}},
         .lead = {Shape::Square, 0.2, 3, 0},
         .arpeggio = {Shape::Triangle, 0.1, 6, 0},
         .drums = true,
         .walkingBass = true});
}

// F major, 20 s long. With drums off only the shaker plays, and the bass moves in half bars.
Wave fishMusic() {
    return render(
        {.bpm = 96,
         .melody = {{72, 1.5}, {69, 0.5}, {72, 1}, {77, 1},   {74, 1.5}, {72, 0.5}, {69, 2},   {70, 1},
                    {74, 1},   {77, 1},   {74, 1}, {72, 3},   {0, 1},    {77, 1},   {76, 0.5}, {74, 0.5},
                    {72, 1},   {69, 1},   {70, 1}, {74, 0.5}, {72, 0.5}, {70, 1},   {67, 1},   {67, 1},
                    {70, 1},   {72, 1},   {76, 1}, {77, 3},   {0, 1}},
         .chords = {{41, false},
                    {38, true},
                    {46, false},
                    {48, false},
                    {41, false},
                    {46, false},
                    {48, false},
                    {41, false}},
         .lead = {Shape::Sine, 0.4, 2, 0},
         .arpeggio = {Shape::Triangle, 0.14, 5, 0},
         .drums = false,
         .walkingBass = false});
}

} // namespace assetgen::sound
