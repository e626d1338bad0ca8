#pragma once
// Durations arrive as floats (0.2f) but frame time adds up in doubles. A float duration is read as
// the shortest decimal that names it (0.2f -> 0.2), so float durations line up with frame times.
#include <charconv>

namespace tb {

inline double secondsFromFloat(float seconds) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, seconds);
    double value = seconds;
    std::from_chars(text, written.ptr, value);
    return value;
}

} // namespace tb
