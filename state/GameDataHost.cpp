// The saved-data singleton's calls into the host, and the host's music callback into the library.
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "state/GameData.h"
#include "state/HostBridge.h"
#include "state/SoundManager.h"

#include <cstdlib>

void GameData::showAd(int code) {
    HostBridge::callVoid(HostClass::ACTIVITY, "info", "(I)V", {code}, "jni-java: payProp method not exist!");
}

void GameData::ExitGame() {
    if (HostBridge::exists(HostClass::ACTIVITY, "backButtonClicked", "()V")) {
        tb::logText("jni:此函数存在");
        // The host decides whether to quit.
        HostBridge::channel()->callStaticVoid(HostClass::ACTIVITY, "backButtonClicked", "()V", {});
        return;
    }
    tb::logText("jni:此函数不存在");
    tb::logText("jni-java函数执行完毕");
    tb::Director::instance().end();
}

namespace {

// Guarded by the instance mutex: a pause the host sent while no library ran, and whether the process
// is exiting.
bool keptPause = false;
bool exiting = false;

} // namespace

void GameData::ControlSound(int code) {
    // The host calls from its UI thread: the saved data stays alive until the switch is read, and a
    // start or stop that runs is waited for.
    std::lock_guard<std::recursive_mutex> lock(instanceMutex());
    if (exiting) return;
    tb::log("GameData::ControlSound  %i", code);
    if (!current()) {
        keptPause = code == 0;
        return;
    }
    if (code != 0) {
        SoundManager::sharedSoundManager()->resumeBackgroundMusic();
        return;
    }
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
}

void GameData::applyKeptPause() {
    std::lock_guard<std::recursive_mutex> lock(instanceMutex());
    // Registered once the engine's statics that the callback reaches (log, trace, audio) are made,
    // so at exit it runs before their destructors: from then on the callback does nothing.
    static const bool closesAtExit = std::atexit([] {
                                         std::lock_guard<std::recursive_mutex> exit(instanceMutex());
                                         exiting = true;
                                     }) == 0;
    (void)closesAtExit;
    if (!keptPause) return;
    keptPause = false;
    if (current()) SoundManager::sharedSoundManager()->pauseBackgroundMusic();
}
