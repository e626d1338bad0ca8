#pragma once
// Opens a web page with the desktop's opener. SDL_OpenURL reports success even when no program can
// open URLs, so the opener is looked up on PATH first.
#include <optional>
#include <string>

inline constexpr const char* URL_OPENER = "xdg-open";

// The executable file `program` in one of the ':'-separated directories of `path`.
std::optional<std::string> findOnPath(const std::string& program, const std::string& path);
// Empty when the page was handed to the opener, otherwise why it could not be.
std::string openUrl(const std::string& url);
