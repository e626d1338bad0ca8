/*
 * Turns each message into one escaped line and hands it to its readers. log() formats and passes
 * on to logText(), which escapes the text and then, under one lock, gives it to the sink or system
 * log, the capture and the trace in that order. The capture's ring has a mutex of its own, taken
 * inside the log's lock, so code holding mutex_ must not log.
 */
#include "engine/base/Log.h"

#include "engine/base/ResetRegistry.h"
#include "engine/base/Trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace tb {

namespace {
std::mutex& logMutex() {
    // Built on first use, so logging works even while other files' globals are being constructed.
    static std::mutex m;
    return m;
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it gets the copy and the real formatting gets the
    // original.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n));
        // The extra byte is the terminator, which lands on the string's own.
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    logText(text);
}

std::string escapeControls(const std::string& text) {
    auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    // The UTF-8 forms of the C1 controls (U+0080..U+009F, NEL among them) and of the line and
    // paragraph separators U+2028 and U+2029, which readers of Unicode text take for line breaks.
    auto unicodeBreak = [&](size_t i) -> size_t {
        const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        // The length is checked first, so a sequence cut off at the end of the text is never read
        // past it.
        if (at(i) == 0xc2 && i + 1 < text.size() && at(i + 1) >= 0x80 && at(i + 1) <= 0x9f) return 2;
        if (at(i) == 0xe2 && i + 2 < text.size() && at(i + 1) == 0x80 &&
            (at(i + 2) == 0xa8 || at(i + 2) == 0xa9))
            return 3;
        return 0;
    };
    bool clean = true;
    for (size_t i = 0; i < text.size() && clean; ++i)
        clean = !isControl(static_cast<unsigned char>(text[i])) && unicodeBreak(i) == 0;
    if (clean) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (const size_t length = unicodeBreak(i)) {
            // For two-byte forms the second byte equals the code point. For E2 80 A8 the sum is
            // 0x2000 + 0xA8 - 0x80 = 0x2028.
            const unsigned code = length == 2 ? static_cast<unsigned char>(text[i + 1])
                                              : 0x2000u + static_cast<unsigned char>(text[i + 2]) - 0x80u;
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
            // The loop's own step skips the last byte of the sequence.
            i += length - 1;
            continue;
        }
        if (!isControl(c)) {
            out += char(c);
            continue;
        }
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

void logText(const std::string& raw) {
    const std::string text = escapeControls(raw);
    // A line logged from inside the sink (while the lock is held) goes to the system's log alone.
    thread_local bool logging = false;
    // The mutex is not recursive, so locking it again on this thread would hang. The flag is per
    // thread, so other threads still wait their turn.
    if (logging) {
        LogCapture::systemLog(text);
        return;
    }
    // Worker threads may log too; keep the lines whole and in one order everywhere.
    std::lock_guard<std::mutex> lock(logMutex());
    // The destructor clears the flag even if the sink throws, and runs before the lock is
    // released.
    struct Inside {
        Inside() { logging = true; }
        ~Inside() { logging = false; }
    } inside;
    LogCapture& capture = LogCapture::instance();
    capture.sinkOrEcho(text);
    capture.add(text);
    Trace::instance().emit("log: " + text);
}

void LogCapture::setSink(std::function<void(const std::string&)> sink) {
    // This is the lock logText() holds while calling the sink, so a line in progress finishes
    // first and the old sink is not called once this returns.
    std::lock_guard<std::mutex> lock(logMutex());
    sink_ = std::move(sink);
}

void LogCapture::sinkOrEcho(const std::string& line) const {
    if (sink_) {
        sink_(line);
        return;
    }
    if (echo_) systemLog(line);
}

void LogCapture::systemLog(const std::string& line) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_INFO, "tambre", line.c_str());
#else
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

LogCapture& LogCapture::instance() {
    static LogCapture capture;
    return capture;
}

void LogCapture::add(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ring_.size() < LIMIT) {
        ring_.push_back(std::move(line));
        return;
    }
    // When full, the new line takes the oldest one's slot: with 2000 lines held, the next goes to
    // slot 0 and oldest_ becomes 1.
    ring_[oldest_] = std::move(line);
    oldest_ = (oldest_ + 1) % LIMIT;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Until the ring is full oldest_ is 0, so this copies everything and the insert below adds
    // nothing.
    std::vector<std::string> ordered(ring_.begin() + long(oldest_), ring_.end());
    ordered.insert(ordered.end(), ring_.begin(), ring_.begin() + long(oldest_));
    return ordered;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    ring_.clear();
    // Must go back with the ring, or lines() would start beyond the end of the emptied vector.
    oldest_ = 0;
}

bool LogCapture::contains(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Matches a whole line, in the escaped form that logText() stored.
    return std::find(ring_.begin(), ring_.end(), line) != ring_.end();
}

namespace {

// Empties the capture and turns the echo back on; a sink that was set stays.
const ResetOnRestart resetLogCapture(engineResets(), ResetStage::Records, "LogCapture", [] {
    LogCapture& capture = LogCapture::instance();
    capture.clear();
    capture.setEchoToStderr(true);
});

} // namespace

} // namespace tb
