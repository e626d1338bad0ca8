#pragma once
// The player's parental gate before another app's page opens: a multiplication of two numbers from 6
// to 9 whose product is typed in, in a small window of its own. A small child cannot pass it.
#include <random>
#include <string>

struct SDL_Window;

struct GateQuestion {
    int a = 0, b = 0;
    std::string text() const;
    // The typed text is the product, digits only.
    bool accepts(const std::string& typed) const;
};

GateQuestion makeGateQuestion(std::mt19937& random);
// Asks until Enter (true when right), Escape or closing the window (false). Modal: the game waits.
bool askParentalGate(SDL_Window* parent);
