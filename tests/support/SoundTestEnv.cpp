/*
 * Gives a sound test its own saved settings and an audio backend that records calls. The
 * constructor resets the library state, then redirects files and settings to a new temporary
 * directory and installs the backend. Tests set the switches, act, and read the results through
 * audio() and traced().
 */
#include "tests/support/SoundTestEnv.h"

#include "app/LibraryState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "state/GameData.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

SoundTestEnv::SoundTestEnv() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tambre-sound-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    dir_ = pattern;
    LibraryState::reset();
    tb::FileLoader::instance().setWritablePath(dir_ + "/");
    tb::SettingsStore::instance().open(tb::SettingsStore::fileIn(dir_));
    auto audio = std::make_unique<tb::RecordingAudioBackend>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    audio_ = audio.get();
    tb::AudioEngine::instance().setBackend(std::move(audio));
}

SoundTestEnv::~SoundTestEnv() {
    LibraryState::reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void SoundTestEnv::setSwitches(bool music, bool sound) {
    GameData* data = GameData::sharedGameData();
    data->setBackGroundMusic(music);
    data->setSound(sound);
    // Cleared after the setters, so that nothing they recorded mixes with the test's own output.
    tb::Trace::instance().clear();
    tb::LogCapture::instance().clear();
    audio_->clearCalls();
}

std::vector<std::string> SoundTestEnv::traced(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : tb::Trace::instance().lines())
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}
