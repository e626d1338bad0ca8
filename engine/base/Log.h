#pragma once
// The engine's debug log: printf-style lines to the host's sink (where one is set) or else to the
// system's log (Android's log in an NDK build, standard error elsewhere), to the trace (as "log:
// TEXT") and to a capture that tests read. Control characters are escaped on the way (see escapeControls), so
// text from outside can never make a line of its own.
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
    // Whether lines go to the system's log while no sink is set.
    void setEchoToStderr(bool on) { echo_ = on; }
    bool echoToStderr() const { return echo_; }
    // Each line goes to the sink (a log file, the host's listener) instead of the system's log, in
    // the order of the log, on the thread that logged it. Any thread, at any time; an empty one
    // removes it. The sink must not set the sink.
    void setSink(std::function<void(const std::string&)> sink);

  private:
    friend void logText(const std::string& text);
    // Under the log's lock.
    void sinkOrEcho(const std::string& line) const;
    // Android's log in an NDK build, standard error elsewhere.
    static void systemLog(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> ring_;
    size_t oldest_ = 0; // where the oldest line sits once the ring is full
    std::atomic<bool> echo_ = true;
    std::function<void(const std::string&)> sink_;
};

} // namespace tb
