/*
 * Escapes each event line, then records it and hands it to the sink under one mutex, so the
 * recorded order and the sink's order agree across threads. The free functions shape fields for
 * such lines, and the registrar at the end returns the trace to its starting state on a restart.
 */
#include "engine/base/Trace.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

#include <cmath>
#include <cstdio>

namespace tb {

Trace& Trace::instance() {
    static Trace trace;
    return trace;
}

void Trace::emit(const std::string& raw) {
    const std::string line = escapeControls(raw);
    std::lock_guard<std::mutex> lock(mutex_);
    if (recording_) lines_.push_back(line);
    // Runs with the mutex held, so a sink must not call emit, setSink, setRecording or clear on
    // this trace.
    if (sink_) sink_(line);
}

void Trace::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
}

void Trace::setRecording(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = on;
}

void Trace::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

std::string traceUrl(const std::string& url) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        if (c > 0x20 && c < 0x7f) {
            out += char(c);
            continue;
        }
        out += '%';
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    // "%.2f" prints a point, so trimming stops there at the latest: "10.00" becomes "10." and then
    // "10".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and trims to "-0".
    if (text == "-0") text = "0";
    return text;
}

namespace {

const ResetOnRestart resetTrace(engineResets(), ResetStage::Records, "Trace", [] {
    Trace& trace = Trace::instance();
    trace.setSink({});
    trace.setRecording(true);
    trace.clear();
});

} // namespace

} // namespace tb
