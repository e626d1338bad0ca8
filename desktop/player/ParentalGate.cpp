#include "desktop/player/ParentalGate.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <cairo.h>

namespace {

constexpr int WIDTH = 520, HEIGHT = 220;
constexpr size_t MAX_DIGITS = 3;

void drawText(cairo_t* cr, const std::string& text, double y, double size) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, (WIDTH - extents.width) / 2 - extents.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

void draw(SDL_Window* window, const GateQuestion& question, const std::string& typed) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.93);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    drawText(cr, "For grown-ups: another app's page", 40, 20);
    drawText(cr, question.text(), 90, 26);
    cairo_rectangle(cr, WIDTH / 2.0 - 80, 110, 160, 50);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawText(cr, typed + "_", 147, 28);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    drawText(cr, "Type the answer, then Enter. Escape cancels.", 195, 15);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), WIDTH, HEIGHT, 32,
                                           cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    if (picture) {
        SDL_BlitSurface(picture, nullptr, target, nullptr);
        SDL_FreeSurface(picture);
    }
    cairo_surface_destroy(surface);
    SDL_UpdateWindowSurface(window);
}

} // namespace

std::string GateQuestion::text() const {
    return "What is " + std::to_string(a) + " x " + std::to_string(b) + "?";
}

bool GateQuestion::accepts(const std::string& typed) const {
    if (typed.empty() || typed.size() > MAX_DIGITS) return false;
    for (char c : typed)
        if (c < '0' || c > '9') return false;
    return std::stoi(typed) == a * b;
}

GateQuestion makeGateQuestion(std::mt19937& random) {
    std::uniform_int_distribution<int> factor(6, 9);
    return {factor(random), factor(random)};
}

bool askParentalGate(SDL_Window* parent) {
    static std::mt19937 random{std::random_device{}()};
    const GateQuestion question = makeGateQuestion(random);
    SDL_Window* window = SDL_CreateWindow("Grown-ups only", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          WIDTH, HEIGHT, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window) {
        tb::log("Player: cannot show the parental gate: %s", SDL_GetError());
        return false;
    }
    if (parent) SDL_SetWindowModalFor(window, parent);
    SDL_RaiseWindow(window);
    const Uint32 id = SDL_GetWindowID(window);
    std::string typed;
    SDL_StartTextInput();
    bool done = false, passed = false;
    SDL_Keycode closingKey = SDLK_UNKNOWN;
    while (!done) {
        draw(window, question, typed);
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 100)) continue;
        if (event.type == SDL_QUIT) {
            SDL_PushEvent(&event); // the player quits once the gate is gone
            done = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
                   event.window.event == SDL_WINDOWEVENT_CLOSE) {
            done = true;
        } else if (event.type == SDL_TEXTINPUT && event.text.windowID == id) {
            for (const char* c = event.text.text; *c; ++c)
                if (*c >= '0' && *c <= '9' && typed.size() < MAX_DIGITS) typed += *c;
        } else if (event.type == SDL_KEYDOWN && event.key.windowID == id) {
            if (event.key.keysym.sym == SDLK_BACKSPACE && !typed.empty()) typed.pop_back();
            closingKey = event.key.keysym.sym;
        } else if (event.type == SDL_KEYUP && event.key.windowID == id &&
                   event.key.keysym.sym == closingKey) {
            // Closed on the release, so the game never sees a release of Escape (its back key).
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE) done = true;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                passed = question.accepts(typed);
                done = true;
            }
        }
    }
    SDL_StopTextInput();
    SDL_DestroyWindow(window);
    return passed;
}
