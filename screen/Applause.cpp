/*
 * Plays one applause sound at random; the listing forms its paths from the same pattern.
 */
#include "screen/Applause.h"

#include "screen/FormatText.h"
#include "screen/GameRandom.h"
#include "state/SoundManager.h"

namespace Applause {

void play() {
    // A draw of 0 to 3 becomes file 1 to 4.
    const std::string sound = formatText(SOUND, GameRandom::draw(COUNT) + 1);
    SoundManager::sharedSoundManager()->playEffectSound(sound.c_str());
}

std::vector<std::string> paths() {
    std::vector<std::string> all;
    for (int i = 1; i <= COUNT; ++i)
        all.push_back(formatText(SOUND, i));
    return all;
}

} // namespace Applause
