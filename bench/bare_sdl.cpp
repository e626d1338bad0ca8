// The baseline of the start-up benchmark: a bare SDL program that opens a window and its renderer
// the way the player does, presents one picture and quits. With "software" it opens SDL's software
// renderer on the window's own framebuffer, the player's path where there is no GPU.
// Usage: bare_sdl WIDTH HEIGHT [software]
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int width = argc > 2 ? std::atoi(argv[1]) : 960, height = argc > 2 ? std::atoi(argv[2]) : 540;
    const bool software = argc > 3 && std::strcmp(argv[3], "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const Uint32 flags = software ? SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE
                                  : SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 24, 26, 38, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
