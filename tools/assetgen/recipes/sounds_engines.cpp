// Engine sounds of the drag game's vehicles: a motor of the vehicle's size with a feature of its kind
// (horn, siren, hammer, hydraulics...), varied by the sound's number.
#include "sounds_catalog.h"

#include <string>

namespace assetgen::sound {

namespace {

// Common end point of the layers. The wave made in engine() is 0.1 s longer.
constexpr double kLength = 1.4;

// A combustion motor: a buzzy tone pulsing at the firing rate over a low rumble.
void motor(Wave& w, double base, double endBase, double putt, double amp = 0.35, double start = 0,
           double length = kLength) {
    // The pitch glides from `base` to `endBase` while the tremolo cuts it into `putt` pulses a
    // second. The first car gives 70 to 91 Hz with 20 pulses, and the layer below it runs an
    // octave lower, 35 to 45.5 Hz.
    w.add(Note{.start = start,
               .length = length,
               .freq = base,
               .amp = amp,
               .shape = Shape::Saw,
               .endFreq = endBase,
               .attack = 0.08,
               .release = 0.25,
               .tremoloRate = putt,
               .tremoloDepth = 0.7});
    w.add(Note{.start = start,
               .length = length,
               .freq = base / 2,
               .amp = amp * 0.6,
               .endFreq = endBase / 2,
               .attack = 0.08,
               .release = 0.25});
    w.add(Noise{
        .start = start, .length = length, .amp = amp * 0.25, .attack = 0.1, .release = 0.3, .smooth = 0.9});
}

void horn(Wave& w, double start, double freq, int toots, double length = 0.18) {
    // Each toot is two tones about a major third apart. With the default length toots start 0.26 s
    // apart: two from 0.8 s sound at 0.80 and 1.06.
    for (int i = 0; i < toots; ++i)
        for (double ratio : {1.0, 1.26})
            w.add(Note{.start = start + i * (length + 0.08),
                       .length = length,
                       .freq = freq * ratio,
                       .amp = 0.22,
                       .shape = Shape::Square,
                       .attack = 0.01,
                       .release = 0.03});
}

// Alternating two tones, or a smooth wail when `wail` is set.
void siren(Wave& w, double low, double high, double rate, bool wail, double start = 0,
           double length = kLength) {
    if (wail) {
        // One note at the middle pitch, with the vibrato doing the sweep. For 650 and 1000 Hz the
        // centre is 825 and the depth 350 / 1650 = 0.212, which is 175 Hz either way and so
        // reaches both ends.
        w.add(Note{.start = start,
                   .length = length,
                   .freq = (low + high) / 2,
                   .amp = 0.35,
                   .shape = Shape::Triangle,
                   .attack = 0.05,
                   .release = 0.15,
                   .vibratoRate = rate,
                   .vibratoDepth = (high - low) / (high + low)});
        return;
    }
    // One period holds both tones, so each lasts half of it: rate 2 gives 0.25 s.
    const double step = 0.5 / rate;
    // Starts with the high tone. No tone begins in the last 0.05 s, which avoids a clipped scrap
    // at the end: with 0.25 s steps the last of six starts at 1.25 s.
    for (int i = 0; start + i * step < start + length - 0.05; ++i)
        w.add(Note{.start = start + i * step,
                   .length = step,
                   .freq = i % 2 ? low : high,
                   .amp = 0.35,
                   .shape = Shape::Triangle,
                   .attack = 0.01,
                   .release = 0.02});
}

void beeper(Wave& w, double start, int count) {
    // Half on, half off. Four beeps from 0.1 s start at 0.1, 0.4, 0.7 and 1.0 s.
    for (int i = 0; i < count; ++i)
        w.add(Note{.start = start + i * 0.3,
                   .length = 0.15,
                   .freq = 1050,
                   .amp = 0.25,
                   .attack = 0.005,
                   .release = 0.02});
}

// The whine rises or falls depending on which of `from` and `to` is larger.
void hydraulic(Wave& w, double from, double to, double start = 0.2, double length = 1.0) {
    w.add(Note{.start = start,
               .length = length,
               .freq = from,
               .amp = 0.18,
               .shape = Shape::Square,
               .endFreq = to,
               .attack = 0.1,
               .release = 0.2,
               .vibratoRate = 18,
               .vibratoDepth = 0.01});
}

void clank(Wave& w, double start, double pitch = 1) {
    // The seed comes from the start time, so clanks at different moments get different noise: 0.5
    // s gives 503.
    w.add(Noise{.start = start,
                .length = 0.08,
                .amp = 0.4,
                .attack = 0.001,
                .release = 0.05,
                .smooth = 0.2,
                .seed = static_cast<uint32_t>(start * 1000) + 3});
    // The ratios are not whole numbers, which makes the tone metallic instead of musical. Higher
    // partials are quieter: 0.12, 0.043 and 0.022.
    for (double ratio : {1.0, 2.76, 5.4})
        w.add(Note{.start = start,
                   .length = 0.3,
                   .freq = 420 * pitch * ratio,
                   .amp = 0.12 / ratio,
                   .attack = 0.001,
                   .decay = 14});
}

void knocks(Wave& w, double rate) {
    // At rate 7 the knocks are 1/7 s apart and nine of them fit, the last near 1.19 s. Each pairs
    // a low thump with a short burst of noise.
    for (double t = 0.05; t < kLength - 0.1; t += 1 / rate) {
        w.add(Note{.start = t,
                   .length = 0.07,
                   .freq = 110,
                   .amp = 0.5,
                   .endFreq = 60,
                   .attack = 0.001,
                   .decay = 30});
        w.add(Noise{.start = t,
                    .length = 0.04,
                    .amp = 0.35,
                    .attack = 0.001,
                    .release = 0.03,
                    .smooth = 0.4,
                    .seed = static_cast<uint32_t>(t * 977) + 1});
    }
}

void hiss(Wave& w, double start, double length = 0.35) {
    w.add(
        Noise{.start = start, .length = length, .amp = 0.3, .attack = 0.01, .release = 0.2, .smooth = 0.02});
}

void whoosh(Wave& w, double from, double to) {
    // The smoothing glides across the whole sound; going from high to low, as the jet and race car
    // do, opens it from dull to bright.
    w.add(Noise{.start = 0,
                .length = kLength,
                .amp = 0.3,
                .attack = 0.3,
                .release = 0.5,
                .smooth = from,
                .endSmooth = to});
}

void car(Wave& w, int v) {
    const double base = 70 + v * 9;
    // Three styles repeat while the base pitch climbs by 9 Hz a step, so `v` = 0 and `v` = 3 share
    // a style but not a pitch.
    switch (v % 3) {
    case 0:
        motor(w, base, base * 1.3, 20);
        horn(w, 0.8, 420 + v * 20, 2);
        break;
    case 1:
        motor(w, base, base * 2.1, 25);
        // A quieter second motor joins for the second half and falls in pitch while the first
        // still climbs.
        motor(w, base * 2, base * 1.2, 30, 0.2, 0.7, 0.7);
        break;
    default:
        motor(w, base, base * 1.7, 22);
        break;
    }
}

// Each name has a branch that returns, and a name without one drops through to the hum at the end.
// `v` counts from 0, so a test such as `v` == 3 picks sound number 4.
void vehicle(Wave& w, std::string_view name, int v) {
    if (name == "car") return car(w, v);
    if (name == "van") {
        motor(w, 62 + v * 7, (62 + v * 7) * (v == 1 ? 2.0 : 1.4), 21);
        if (v == 0) horn(w, 0.6, 520, 2, 0.12);
        if (v == 3) hiss(w, 0.05, 0.5);
        return;
    }
    if (name == "bus") {
        hiss(w, 0, 0.3);
        // The motor waits 0.2 s for the hiss and is shortened by as much, so it still ends at
        // kLength.
        motor(w, 42 + v * 6, 60 + v * 6, 14, 0.4, 0.2, kLength - 0.2);
        if (v == 1) clank(w, 0.9, 3);
        if (v == 2) horn(w, 0.85, 220, 1, 0.35);
        return;
    }
    if (name == "truck") {
        motor(w, 30 + v * 3, 42 + v * 4, 11 + v, 0.45);
        // The features are independent and can combine. For `v` = 4 there are two horn toots from
        // 0.7 s at 190 Hz and a hiss at 1.0 s; for `v` = 6 one toot and the beeper.
        if (v % 2 == 0) horn(w, 0.5 + v * 0.05, 150 + v * 10, 1 + v % 3, 0.25);
        if (v % 3 == 1) hiss(w, 1.0, 0.35);
        if (v == 6) beeper(w, 0.1, 4);
        return;
    }
    if (name == "ambu") {
        // Only `v` = 1 is a slow wail; the others alternate two tones, and faster as `v` grows.
        siren(w, 770 - v * 30, 960 + v * 20, v == 1 ? 0.8 : 2.5 + v, v == 1);
        if (v == 3) motor(w, 80, 110, 22, 0.2);
        return;
    }
    if (name == "police") {
        // Here the two-tone form is the exception, at `v` = 2 with rate 9; the wails run at 0.9, 7
        // and 11.
        siren(w, 600 + v * 40, 1150 + v * 40, v == 0 ? 0.9 : 5 + v * 2, v != 2);
        if (v == 3) motor(w, 90, 140, 24, 0.2);
        return;
    }
    if (name == "fire") {
        // For `v` = 3 the siren stops at 0.6 s, so the clanks carry on alone.
        siren(w, 650, 1000, v == 0 ? 0.7 : 2, v != 2, 0, v == 3 ? 0.6 : kLength);
        if (v == 1) horn(w, 0.6, 160, 2, 0.3);
        if (v == 0 || v == 3)
            for (double t = 0.1; t < kLength - 0.2; t += 0.12)
                clank(w, t, 2.5);
        return;
    }
    if (name == "dig_bobcat") {
        motor(w, 55 + v * 6, (55 + v * 6) * (v == 3 ? 1.8 : 1.2), 14);
        if (v == 0) hydraulic(w, 240, 420);
        if (v == 1) beeper(w, 0.1, 4);
        // The comma keeps both clanks under the `if`; a semicolon would make the second one sound
        // for every `v`.
        if (v == 2) clank(w, 0.5), clank(w, 0.9, 1.2);
        return;
    }
    if (name == "dig_pecker") {
        // Quieter than the default motor so that the knocks stand out.
        motor(w, 50 + v * 8, 55 + v * 8, 12, 0.2);
        return knocks(w, 7 + v * 3);
    }
    if (name == "exca") {
        // `v` / 4 picks one of six features and `v` % 4 the size of the motor. Number 10 is `v` =
        // 9: feature 2, the clanks, over a motor from 39 to 46.8 Hz.
        const double base = 34 + (v % 4) * 5;
        motor(w, base, base * (v / 4 == 4 ? 1.9 : 1.2), 10 + (v % 4) * 2);
        switch (v / 4) {
        case 0:
            hydraulic(w, 200 + v * 20, 420 + v * 25);
            break;
        case 1:
            // Falls where the group before rises: `v` = 4 goes from 520 to 270 Hz, `v` = 0 from
            // 200 to 420 Hz.
            hydraulic(w, 480 + v * 10, 230 + v * 10);
            break;
        case 2:
            clank(w, 0.35, 0.8 + 0.1 * (v % 4)), clank(w, 0.75, 1.0), clank(w, 1.05, 0.9);
            break;
        case 3:
            beeper(w, 0.1, 3 + v % 2);
            break;
        // Nothing is added, because the motor itself is the feature: it revs up to 1.9 times its
        // pitch above.
        case 4:
            break;
        default:
            // Three short chirps, each dropping 150 Hz; `v` = 20 gives 2000 to 1850 Hz.
            for (int i = 0; i < 3; ++i)
                w.add(Note{.start = 0.2 + i * 0.35,
                           .length = 0.2,
                           .freq = 1400.0 + v * 30,
                           .amp = 0.1,
                           .endFreq = 1250.0 + v * 30,
                           .attack = 0.02,
                           .release = 0.08});
        }
        return;
    }
    if (name == "moto") {
        const double base = 90 + v * 15;
        // `v` = 3 slows down while the others rev up. `v` = 1 is cut at 0.7 s and starts again
        // from its base pitch, like a gear change: 105 to 252 Hz, then 105 to 273 Hz.
        motor(w, base, base * (v == 3 ? 0.6 : 2.4), 35, 0.35, 0, v == 1 ? 0.7 : kLength);
        if (v == 1) motor(w, base, base * 2.6, 35, 0.35, 0.7, 0.7);
        return;
    }
    if (name == "vespa") {
        w.add(Note{.start = 0,
                   .length = kLength,
                   .freq = 140.0 + v * 30,
                   .amp = 0.3,
                   .shape = Shape::Square,
                   .endFreq = 190.0 + v * 40,
                   .attack = 0.05,
                   .release = 0.3,
                   .vibratoRate = 9,
                   .vibratoDepth = 0.03});
        if (v == 1) horn(w, 0.9, 700, 1, 0.15);
        return;
    }
    if (name == "racecar") {
        const double from = 170 + v * 25;
        motor(w, from, from * 2.8, 60, 0.3, 0, 0.8);
        // The second run starts 0.05 s before the first ends, which hides the join. Even `v`
        // climbs again, 272 to 510 Hz for `v` = 0; odd `v` falls, 312 to 214.5 Hz for `v` = 1.
        motor(w, from * 1.6, v % 2 ? from * 1.1 : from * 3.0, 60, 0.3, 0.75, 0.65);
        return whoosh(w, 0.7, 0.1);
    }
    if (name == "tractor") {
        motor(w, 45 + v * 5, 50 + v * 5, 5 + v, 0.45);
        // Pops are 0.45, 0.37 and 0.29 s apart for the three tractors. The step must stay above
        // zero for the loop to end, which holds up to `v` = 5.
        for (double t = 0.15; t < kLength - 0.2; t += 0.45 - v * 0.08)
            w.add(Noise{.start = t,
                        .length = 0.05,
                        .amp = 0.3,
                        .attack = 0.002,
                        .release = 0.03,
                        .smooth = 0.7,
                        .seed = static_cast<uint32_t>(t * 100)});
        return;
    }
    if (name == "jet") {
        whoosh(w, 0.6, 0.05);
        // A thin whistle about an octave wide rises over the rush of air, with slow fades so that
        // it seems to pass.
        w.add(Note{.start = 0,
                   .length = kLength,
                   .freq = 1100.0 + v * 250,
                   .amp = 0.12,
                   .endFreq = 2200.0 + v * 300,
                   .attack = 0.3,
                   .release = 0.4});
        return;
    }
    // A propeller hum with wind: the blimp and any other name.
    w.add(Note{.start = 0,
               .length = kLength,
               .freq = 52,
               .amp = 0.35,
               .shape = Shape::Triangle,
               .endFreq = 58,
               .attack = 0.3,
               .release = 0.4,
               .tremoloRate = 13,
               .tremoloDepth = 0.6});
    // Fades in over 0.4 s, a little later than the hum, so the wind swells behind it.
    w.add(Noise{.start = 0, .length = kLength, .amp = 0.15, .attack = 0.4, .release = 0.5, .smooth = 0.85});
}

} // namespace

// Turns the 1-based number into the 0-based `v` used above. Normalising comes last, once all
// layers are in, because their number and strength differ between vehicles.
Wave engine(std::string_view name, int number) {
    Wave w(kLength + 0.1);
    vehicle(w, name, number - 1);
    w.normalize();
    return w;
}

} // namespace assetgen::sound
