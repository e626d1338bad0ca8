#pragma once
// The engine's debug log: printf-style lines to standard error, to the trace (as "log: TEXT") and to
// a capture that tests read.
#include <string>
#include <vector>

namespace tb {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logText(const std::string& text);

// Lines written since the last clear; tests read it.
class LogCapture {
  public:
    static LogCapture& instance();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    void clear() { lines_.clear(); }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void setEchoToStderr(bool on) { echo_ = on; }
    bool echoToStderr() const { return echo_; }

  private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

} // namespace tb
