/*
 * Scrambles text by XOR with a repeating key; running the same step again restores it, so
 * decrytInt calls encryt too.
 */
#include "state/GameData.h"

#include "state/DecimalText.h"

#include <cstdio>
#include <cstring>

const char* EncrytionUtil::key = TAMBRE_COIN_KEY;

std::string EncrytionUtil::encryt(std::string text, const char* key) {
    if (text.empty() || !key) return {};
    size_t m = std::strlen(key);
    size_t j = 0;
    for (char& c : text) {
        if (j == m) j = 0;
        char k = key[j];
        char x = static_cast<char>(c ^ k);
        // A character equal to its key character would become 0 and end the C string early, so the
        // key character is kept. Decoding meets k ^ k = 0 again and gives k back.
        c = x == 0 ? k : x;
        ++j;
    }
    return text;
}

std::string EncrytionUtil::encrytInt(int value) {
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return encryt(buffer, key);
}

int EncrytionUtil::decrytInt(const std::string& text) {
    return decimalToInt(encryt(text, key).c_str());
}

std::string EncrytionUtil::encrytString(const std::string& text) {
    return encryt(text, key);
}
