#pragma once
// Decimal conversion like the C library's atoi (leading blanks, optional sign, reading stops at the
// first non-digit, no digits give 0), clamped to the int range instead of overflowing.
#include <climits>
#include <cstdlib>

inline int decimalToInt(const char* text) {
    long v = std::strtol(text, nullptr, 10);
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}
