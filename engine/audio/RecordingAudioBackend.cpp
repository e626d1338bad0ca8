#include "engine/audio/RecordingAudioBackend.h"

#include "engine/base/KeepLatest.h"
#include "engine/base/Trace.h"

namespace tb {

void RecordingAudioBackend::record(std::string call) {
    Trace::instance().emit("audio: " + call);
    keepLatest(calls_, KEPT_CALLS);
    calls_.push_back(std::move(call));
}

void RecordingAudioBackend::clearCalls() {
    calls_.clear();
    effects_.clear();
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    record("music-play " + file + " loop=" + (loop ? "1" : "0"));
    musicFile_ = file;
    musicLoop_ = loop;
    musicStarted_ = true;
    musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    record("music-stop");
    musicStarted_ = false;
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    record("music-pause");
    musicPaused_ = musicStarted_;
}

void RecordingAudioBackend::resumeMusic() {
    record("music-resume");
    musicPaused_ = false;
}

unsigned RecordingAudioBackend::playEffect(const std::string& file, float pitch, float pan, float gain) {
    record("effect-play " + file);
    keepLatest(effects_, KEPT_CALLS);
    effects_.push_back({file, pitch, pan, gain});
    return ++lastEffectId_;
}

void RecordingAudioBackend::pauseAllEffects() {
    record("effects-pause");
    effectsPaused_ = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    record("effects-resume");
    effectsPaused_ = false;
}

void RecordingAudioBackend::stopAllEffects() {
    record("effects-stop");
    effectsPaused_ = false;
}

} // namespace tb
