#pragma once
// The trace: one line per observable event ("log: ...", "audio: ...", "host: ...", "scene: ...",
// "http: ..."). The headless runner prints it; tests read the recorded lines.
#include <functional>
#include <string>
#include <vector>

namespace tb {

class Trace {
  public:
    static Trace& instance();
    // Control characters in the line are escaped (escapeControls), so each event stays one line.
    void emit(const std::string& line);
    // Called for every line, in order; empty to remove.
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    void setRecording(bool on) { recording_ = on; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    std::function<void(const std::string&)> sink_;
    std::vector<std::string> lines_;
    bool recording_ = true;
};

// Numbers in the trace: at most two decimals, trailing zeros trimmed ("1.5", "-3", "0.33").
std::string formatNumber(double value);

} // namespace tb
