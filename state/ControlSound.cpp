/*
 * Turns the host's JNI call into a pause or resume on the shared SoundManager. The JVM finds the
 * function by its exported name, which spells out package, class and method.
 */
#include "state/ControlSound.h"

#include "engine/base/Log.h"
#include "state/SoundManager.h"

extern "C" JNIEXPORT void JNICALL Java_com_korvanti_tambre_PellowActivity_ControlSound(JNIEnv* /*env*/,
                                                                                       jclass /*cls*/,
                                                                                       jint code) {
    tb::log("GameData::ControlSound  %i", static_cast<int>(code));
    if (code != 0) {
        SoundManager::sharedSoundManager()->resumeBackgroundMusic();
        return;
    }
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
}
