/*
 * Passes music and effect requests to the audio engine after checking the saved switches. Starting
 * and resuming depend on a switch; stopping and pausing go through regardless.
 */
#include "state/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "state/GameData.h"

#include <cstring>

namespace {
tb::AudioEngine& audio() {
    return tb::AudioEngine::instance();
}
} // namespace

SoundManager* SoundManager::sharedSoundManager() {
    // Lives for the whole process.
    static SoundManager* instance = new SoundManager();
    // The pointer is never deleted, so a restart that releases GameData leaves this object in
    // place. It keeps no switch values itself and asks GameData anew each time.
    return instance;
}

void SoundManager::playBackgroundMusic(const char* file) {
    playBackgroundMusic(file, true);
}

void SoundManager::playBackgroundMusic(const char* file, bool loop) {
    // The music switch is tested here, so both overloads obey it.
    if (!file || !GameData::sharedGameData()->getBackGroundMusic()) return;
    audio().playBackgroundMusic(file, loop);
}

void SoundManager::stopBackgroundMusic() {
    audio().stopBackgroundMusic();
}

void SoundManager::pauseBackgroundMusic() {
    audio().pauseBackgroundMusic();
    audio().pauseAllEffects();
}

void SoundManager::resumeBackgroundMusic() {
    // With the music off nothing resumes, not even the effects.
    if (!GameData::sharedGameData()->getBackGroundMusic()) return;
    audio().resumeBackgroundMusic();
    audio().resumeAllEffects();
}

void SoundManager::stopAllEffectSound() {
    audio().stopAllEffects();
}

void SoundManager::playEffectSound(const char* file) {
    if (!file || !GameData::sharedGameData()->getSound()) return;
    char name[100] = {};
    // Copies at most 99 characters; the zero-filled buffer keeps the name terminated. A longer
    // path is cut there.
    std::strncpy(name, file, sizeof(name) - 1);
    audio().playEffect(name, 1.0f, 0.0f, 1.0f);
}

bool SoundManager::isBackGroundPlaying() {
    return audio().isBackgroundMusicPlaying();
}
