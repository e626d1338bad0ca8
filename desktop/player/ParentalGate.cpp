/*
 * Makes a multiplication question from the caller's random generator and checks a typed answer
 * against its product.
 */
#include "desktop/player/ParentalGate.h"

namespace {
constexpr size_t MAX_DIGITS = 3;
} // namespace

std::string GateQuestion::text() const {
    return "What is " + std::to_string(a) + " x " + std::to_string(b) + "?";
}

bool GateQuestion::accepts(const std::string& typed) const {
    // Keeps std::stoi below from throwing or overflowing; leading zeros pass, so 054 answers 6 x
    // 9.
    if (typed.empty() || typed.size() > MAX_DIGITS) return false;
    for (char c : typed)
        if (c < '0' || c > '9') return false;
    return std::stoi(typed) == a * b;
}

GateQuestion makeGateQuestion(std::mt19937& random) {
    std::uniform_int_distribution<int> factor(6, 9);
    return {factor(random), factor(random)};
}
