#include "engine/base/Log.h"

#include "engine/base/Trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace tb {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    logText(text);
}

void logText(const std::string& text) {
    // Worker threads may log too; keep the lines whole and in one order everywhere.
    std::lock_guard<std::mutex> lock(logMutex());
    LogCapture& capture = LogCapture::instance();
    if (capture.echoToStderr()) std::fprintf(stderr, "%s\n", text.c_str());
    capture.add(text);
    Trace::instance().emit("log: " + text);
}

LogCapture& LogCapture::instance() {
    static LogCapture capture;
    return capture;
}

void LogCapture::add(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (lines_.size() >= LIMIT) lines_.erase(lines_.begin(), lines_.end() - (LIMIT - 1));
    lines_.push_back(std::move(line));
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

bool LogCapture::contains(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

} // namespace tb
