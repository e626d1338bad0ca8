#pragma once
// The trace: one line per observable event ("log: ...", "audio: ...", "host: ...", "scene: ...",
// "http: ..."). The headless runner prints it; tests read the recorded lines. Any thread may emit.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tb {

class Trace {
  public:
    static Trace& instance();
    // Control characters in the line are escaped (escapeControls), so each event stays one line.
    void emit(const std::string& line);
    // Called for every line, in order, on the emitting thread; empty to remove.
    void setSink(std::function<void(const std::string&)> sink);
    void setRecording(bool on);
    // Read while no other thread emits (tests read after joining theirs).
    const std::vector<std::string>& lines() const { return lines_; }
    void clear();

  private:
    std::mutex mutex_;
    std::function<void(const std::string&)> sink_;
    std::vector<std::string> lines_;
    bool recording_ = true;
};

// A URL as a trace field: spaces, controls and bytes beyond ASCII percent-encoded (as %HH), so the
// field stays one word and the line cannot be given fields of the URL's making.
std::string traceUrl(const std::string& url);

// Numbers in the trace: at most two decimals, trailing zeros trimmed ("1.5", "-3", "0.33").
std::string formatNumber(double value);

} // namespace tb
