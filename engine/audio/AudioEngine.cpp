#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/ResetRegistry.h"

namespace tb {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : mixer_(*new Mixer()), backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Without a backend the front would have nothing to call; fall back to recording.
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    std::lock_guard<std::mutex> lock(mutex_);
    backend_.swap(backend);
}

namespace {

const ResetOnRestart resetAudioEngine(engineResets(), ResetStage::Caches, "AudioEngine", [] {
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
});

} // namespace

} // namespace tb
