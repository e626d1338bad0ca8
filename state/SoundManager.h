#pragma once
// The one front through which screens play music and effects; reads the saved switches at each call.
#include "engine/base/Ref.h"

#include <string>

class SoundManager : public tb::Ref {
  public:
    static SoundManager* sharedSoundManager();
    void playBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopAllEffectSound();
    void playEffectSound(const char* file);
    bool isBackGroundPlaying();

  private:
    SoundManager() = default;
};
