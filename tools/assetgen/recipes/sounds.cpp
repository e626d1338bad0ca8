// Every sound of the games as an MP3: music loops, effects, engine sounds and the spoken numbers.
#include "Recipes.h"
#include "sounds_catalog.h"
#include "sounds_encode.h"

#include <functional>
#include <string>

namespace assetgen {

namespace {

// Vehicle names of the drag game with their number of engine sounds.
struct EngineSet {
    // Goes into the output path and also selects the sound in sound::engine, where a name without
    // a branch gets the propeller hum.
    const char* name;
    // Files are numbered from 1, so {"jet", 3} gives v_jet1.mp3 to v_jet3.mp3.
    int count;
};
// The 24 of "exca" are six groups of four in the engine code, so that count and those groups
// belong together.
constexpr EngineSet kEngines[] = {{"ambu", 4},       {"bus", 3},     {"car", 6},   {"dig_bobcat", 4},
                                  {"dig_pecker", 3}, {"exca", 24},   {"fire", 4},  {"moto", 4},
                                  {"police", 4},     {"racecar", 4}, {"truck", 7}, {"van", 4},
                                  {"vespa", 2},      {"tractor", 3}, {"jet", 3},   {"blimp", 1}};

// The numbers one to ten in Chinese characters.
constexpr const char* kNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Nothing is synthesised here: the wave is built, turned into WAV bytes and encoded when the
// stored function is called.
void addSound(Registry& registry, const std::string& path, std::function<sound::Wave()> make) {
    // The function is moved into the lambda, which has to own it because the parameter is gone
    // once addSound returns.
    registry.add(path, "sound-2", [make = std::move(make)] { return sound::encodeMp3(make().toWav()); });
}

} // namespace

void registerSounds(Registry& registry) {
    addSound(registry, "snd/bg.mp3", sound::menuMusic);
    addSound(registry, "snd/bg1.mp3", sound::gameMusic);
    addSound(registry, "raw/fishbg1.mp3", sound::fishMusic);

    addSound(registry, "snd/sound 184.mp3", sound::countdown);
    // Sounds with a variant need a lambda to fix the argument; those without one are passed as
    // plain functions.
    addSound(registry, "snd/sound_right.mp3", [] { return sound::right(0); });
    addSound(registry, "snd/sound_right_1.mp3", [] { return sound::right(1); });
    addSound(registry, "snd/sound_wrong.mp3", [] { return sound::wrong(0); });
    addSound(registry, "snd/sound_wrong_1.mp3", [] { return sound::wrong(1); });
    addSound(registry, "snd/gameresult.mp3", sound::result);
    for (int i = 1; i <= 8; ++i)
        addSound(registry, "snd/spring" + std::to_string(i) + ".mp3", [i] { return sound::spring(i); });
    addSound(registry, "snd/dropped.mp3", sound::dropped);
    // Variant 0 has no number in its file name, so it stays outside the loop for 1 to 4.
    addSound(registry, "snd/applause.mp3", [] { return sound::applause(0); });
    for (int i = 1; i <= 4; ++i)
        addSound(registry, "snd/applause" + std::to_string(i) + ".mp3", [i] { return sound::applause(i); });
    // The lambdas outlive the loop and so capture by value. Copying only the name pointer is
    // enough, as it points to a string literal.
    for (const EngineSet& e : kEngines)
        for (int i = 1; i <= e.count; ++i)
            addSound(registry, "snd/v_" + std::string(e.name) + std::to_string(i) + ".mp3",
                     [name = e.name, i] { return sound::engine(name, i); });

    addSound(registry, "raw/zh/wrong.mp3", sound::uhOh);
    addSound(registry, "raw/zh/penshui.mp3", sound::waterSpray);
    // Speech bypasses addSound because speakMandarin already returns WAV bytes. The file number is
    // one more than the index: sound1.mp3 speaks kNumbers[0].
    for (int n = 1; n <= 10; ++n)
        registry.add("raw/zh/number/sound" + std::to_string(n) + ".mp3", "speech-2",
                     [n] { return sound::encodeMp3(sound::speakMandarin(kNumbers[n - 1])); });
}

namespace {
// Set up at program start from a name and the function above, so registerSounds needs no direct
// call here.
const RecipeModule soundsModule{"sounds", registerSounds};
} // namespace

} // namespace assetgen
