#pragma once
// The external sound tools: lame for MP3 encoding and espeak-ng for the spoken numbers. They run as
// child processes with an argument vector (no shell), on files in a private temporary folder.
#include "Registry.h"

#include <string>
#include <vector>

namespace assetgen::sound {

// Runs `argv` (argv[0] is looked up on PATH) and returns what it printed on standard output and
// standard error. Throws std::runtime_error when it cannot start or exits with a failure.
std::string runProgram(const std::vector<std::string>& argv);

// A WAV file's bytes encoded as MP3 by lame (mono, 48 kbit/s).
Bytes encodeMp3(const Bytes& wav);

// `text` spoken by espeak-ng with its Mandarin voice, as a WAV file's bytes.
Bytes speakMandarin(const std::string& text);

} // namespace assetgen::sound
