/*
 * Each audio call is written to the trace and to a bounded list, then handed to the optional
 * player, and last reflected in the music and effect flags. The flags follow the calls alone, so
 * the state reads the same with or without a player.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/base/KeepLatest.h"
#include "engine/base/Trace.h"

namespace tb {

void RecordingAudioBackend::record(std::string call) {
    Trace::instance().emit("audio: " + call);
    // Trimming comes before the append: at 1024 entries the oldest 512 go, and the new call makes
    // 513.
    keepLatest(calls_, KEPT_CALLS);
    calls_.push_back(std::move(call));
}

// Only the lists are emptied. The music state and the effect counter stay, which
// TracedAudioBackend relies on when it clears after every call.
void RecordingAudioBackend::clearCalls() {
    calls_.clear();
    effects_.clear();
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    record("music-play " + file + " loop=" + (loop ? "1" : "0"));
    if (player_) player_->playMusic(file, loop);
    musicFile_ = file;
    musicLoop_ = loop;
    musicStarted_ = true;
    musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    record("music-stop");
    if (player_) player_->stopMusic();
    musicStarted_ = false;
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    record("music-pause");
    if (player_) player_->pauseMusic();
    // Pausing while no music is started leaves the flag false.
    musicPaused_ = musicStarted_;
}

void RecordingAudioBackend::resumeMusic() {
    record("music-resume");
    if (player_) player_->resumeMusic();
    musicPaused_ = false;
}

unsigned RecordingAudioBackend::playEffect(const std::string& file, float pitch, float pan, float gain) {
    record("effect-play " + file);
    if (player_) player_->playEffect(file, pitch, pan, gain);
    keepLatest(effects_, KEPT_CALLS);
    effects_.push_back({file, pitch, pan, gain});
    // The player's own id is ignored; ids count up from 1, so they do not depend on the player.
    return ++lastEffectId_;
}

void RecordingAudioBackend::pauseAllEffects() {
    record("effects-pause");
    if (player_) player_->pauseAllEffects();
    effectsPaused_ = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    record("effects-resume");
    if (player_) player_->resumeAllEffects();
    effectsPaused_ = false;
}

void RecordingAudioBackend::stopAllEffects() {
    record("effects-stop");
    if (player_) player_->stopAllEffects();
    effectsPaused_ = false;
}

} // namespace tb
