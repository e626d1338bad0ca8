#pragma once
// Writes what is played as a runner script: the touches and keys as script commands, the frames
// between them as waits, after header lines with the options the run needs to replay it the same
// ("#! --size 960x540 --seed 7 --clock 2026-06-01T09:00:00 --clock-runs"). A down and an up at the
// same place one frame apart become a tap.
#include "engine/base/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RunOptions;

class ScriptRecorder {
  public:
    // Beyond the runner's cap of a script's size the recording stops (logged once), so a long
    // session cannot grow without end and its script still runs.
    static size_t maxBytes();

    explicit ScriptRecorder(const RunOptions& options);

    void frames(long count);
    void touch(std::string_view phase, tb::Vec2 at); // "down", "move", "up"
    void command(std::string_view line);             // "cancel", "key back", "background"...
    // The host's back button was called (the back key on the menu, its exit button): where, for
    // quitDeclined. The call came while the last line was played, or in the frame after the frames
    // counted since.
    void backButtonCalled();
    // The person chose to keep playing at the quit question of the last backButtonCalled: in the
    // replay the host only logs that call, wrapped in "host-back log" and "host-back quit".
    void quitDeclined();
    // A comment line at the current frame.
    void note(std::string_view text);

    long frameCount() const { return frame_; }
    // The whole script so far.
    std::string text() const;
    // Writes the script whole (a temporary file renamed into place); the reason when it cannot.
    bool save(const std::string& file, std::string* error) const;

    // The header line of the options.
    static std::string header(const RunOptions& options);
    // A coordinate as the shortest text that reads back as the same float.
    static std::string number(float value);

  private:
    struct BackCall {
        size_t line = 0; // the lines recorded before it
        long frames = 0; // the frames counted since the last of them
    };
    void flushWait();
    void add(std::string line);
    void insert(size_t at, std::string line);

    std::vector<std::string> lines_;
    std::optional<BackCall> backCall_;
    long frame_ = 0, pending_ = 0;
    size_t bytes_ = 0;
    bool full_ = false;
};
