/*
 * Flips the saved music switch and brings the button and the music in line with it. toggle starts
 * no music, so after switching on a caller needs show to hear it.
 */
#include "state/MusicSwitch.h"

#include "engine/ui/Button.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

namespace MusicSwitch {

bool toggle(const MusicStyle& style) {
    GameData* data = GameData::sharedGameData();
    if (style.flushBeforeToggle) data->Doflush();
    bool on = !data->getBackGroundMusic();
    // With stopWhenShownOff set, the music plays on until show meets the off state.
    if (!on && !style.stopWhenShownOff) SoundManager::sharedSoundManager()->stopBackgroundMusic();
    data->setBackGroundMusic(on);
    data->Doflush();
    return on;
}

// A null button skips only the picture; the music is still started or stopped.
void show(tb::Button* button, const MusicStyle& style) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    if (!style.music) {
        if (button) button->loadTextureNormal(style.onPicture);
        sound->stopBackgroundMusic();
        return;
    }
    if (GameData::sharedGameData()->getBackGroundMusic()) {
        sound->playBackgroundMusic(style.music);
        if (button) button->loadTextureNormal(style.onPicture);
        return;
    }
    if (button) button->loadTextureNormal(style.offPicture);
    if (style.stopWhenShownOff) sound->stopBackgroundMusic();
}

} // namespace MusicSwitch
