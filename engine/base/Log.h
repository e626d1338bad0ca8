#pragma once
// The engine's debug log: printf-style lines to standard error, to the trace (as "log: TEXT") and to
// a capture that tests read. Control characters are escaped on the way (see escapeControls), so text
// from outside can never make a line of its own.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tb {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logText(const std::string& text);

// The text with every control character (below 0x20, and 0x7f) written as \n, \r, \t or \xHH,
// and the C1 controls and line and paragraph separators of UTF-8 (U+0080..U+009F, U+2028, U+2029)
// as \uHHHH; other bytes are kept. Escaped text has none left, so escaping twice changes nothing.
std::string escapeControls(const std::string& text);

// The last lines written since the last clear (at most LIMIT, the oldest dropped first, so a long
// play does not grow it); tests read it. A ring: adding a line costs the same however full it is.
// Lines come from any thread.
class LogCapture {
  public:
    static constexpr size_t LIMIT = 2000;

    static LogCapture& instance();
    // Oldest first.
    std::vector<std::string> lines() const;
    bool contains(const std::string& line) const;
    void clear();
    void add(std::string line);
    void setEchoToStderr(bool on) { echo_ = on; }
    bool echoToStderr() const { return echo_; }
    // Each line also goes to the sink (a log file), in the order of the log. Set it before the
    // engine's threads start logging; an empty one removes it.
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    const std::function<void(const std::string&)>& sink() const { return sink_; }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> ring_;
    size_t oldest_ = 0; // where the oldest line sits once the ring is full
    std::atomic<bool> echo_ = true;
    std::function<void(const std::string&)> sink_;
};

} // namespace tb
