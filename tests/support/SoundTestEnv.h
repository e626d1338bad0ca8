#pragma once
// A clean stage for sound and host tests: a fresh writable directory (so the saved switches start at
// their first-run values), a fresh recording audio backend, and empty trace and log captures.
#include "engine/audio/RecordingAudioBackend.h"

#include <string>
#include <vector>

class SoundTestEnv {
  public:
    SoundTestEnv();
    ~SoundTestEnv();
    SoundTestEnv(const SoundTestEnv&) = delete;
    SoundTestEnv& operator=(const SoundTestEnv&) = delete;

    const std::string& dir() const { return dir_; }
    tb::RecordingAudioBackend& audio() { return *audio_; }
    // The saved switches, in memory.
    void setSwitches(bool music, bool sound);
    // Trace lines with the given prefix ("audio: ", "host", "log: "...), in order.
    static std::vector<std::string> traced(const std::string& prefix);

  private:
    std::string dir_;
    tb::RecordingAudioBackend* audio_ = nullptr; // owned by the audio engine
};
