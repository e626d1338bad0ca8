#pragma once
// A text from a printf pattern: the asset paths and frame names screens form ("plist/%i.kvrnt",
// "%s%i.png") and the numbers they show.
#include <cstdio>
#include <string>

template <class... Args> std::string formatText(const char* pattern, Args... args) {
    int length = std::snprintf(nullptr, 0, pattern, args...);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, args...);
    text.resize(size_t(length));
    return text;
}
