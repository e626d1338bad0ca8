#include "engine/base/Trace.h"

#include "engine/base/Log.h"

#include <cmath>
#include <cstdio>

namespace tb {

Trace& Trace::instance() {
    static Trace trace;
    return trace;
}

void Trace::emit(const std::string& raw) {
    const std::string line = escapeControls(raw);
    if (recording_) lines_.push_back(line);
    if (sink_) sink_(line);
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

} // namespace tb
