#include "state/MusicSwitch.h"

#include "state/GameData.h"
#include "state/SoundManager.h"

namespace MusicSwitch {

bool toggle(bool flushBefore) {
    GameData* data = GameData::sharedGameData();
    if (flushBefore) data->Doflush();
    bool on = true;
    if (data->getBackGroundMusic()) {
        SoundManager::sharedSoundManager()->stopBackgroundMusic();
        on = false;
    }
    data->setBackGroundMusic(on);
    data->Doflush();
    return on;
}

} // namespace MusicSwitch
