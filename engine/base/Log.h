#pragma once
// The engine's debug log: printf-style lines to standard error, to the trace (as "log: TEXT") and to
// a capture that tests read.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace tb {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logText(const std::string& text);

// The last lines written since the last clear (at most LIMIT, the oldest dropped first, so a long
// play does not grow it); tests read it. Lines come from any thread; read lines() while no other
// thread logs.
class LogCapture {
  public:
    static constexpr size_t LIMIT = 2000;

    static LogCapture& instance();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    void clear();
    void add(std::string line);
    void setEchoToStderr(bool on) { echo_ = on; }
    bool echoToStderr() const { return echo_; }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::atomic<bool> echo_ = true;
};

} // namespace tb
