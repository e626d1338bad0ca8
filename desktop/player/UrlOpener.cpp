/*
 * Looks for the opener program in the PATH directories, then hands the address to SDL.
 */
#include "desktop/player/UrlOpener.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

std::optional<std::string> findOnPath(const std::string& program, const std::string& path) {
    std::istringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue; // an empty entry would mean the working directory
        const std::string candidate = dir + "/" + program;
        // The first directory in PATH order wins, as in a shell.
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string openUrl(const std::string& url) {
    const char* path = std::getenv("PATH");
    // An unset PATH counts as empty and finds nothing, so SDL is not asked.
    if (!findOnPath(URL_OPENER, path ? path : ""))
        return std::string("no program opens web pages (") + URL_OPENER + " is not installed)";
    if (SDL_OpenURL(url.c_str()) != 0) return SDL_GetError();
    return {};
}
