#pragma once
// The player's parental gate before another app's page opens: a multiplication of two numbers from 6
// to 9 whose product is typed in (PlayerHost asks it in a dialog). A small child cannot pass it.
#include <random>
#include <string>

struct GateQuestion {
    int a = 0, b = 0;
    std::string text() const;
    // The typed text is the product, digits only.
    bool accepts(const std::string& typed) const;
};

GateQuestion makeGateQuestion(std::mt19937& random);
