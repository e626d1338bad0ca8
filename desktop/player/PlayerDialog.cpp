/*
 * Wraps a text to a scaled width, sizes an SDL window from the resulting lines, and paints text,
 * digit field and buttons with cairo before copying the picture to the window. Wrapping has to
 * come before the window is made, because its height and the places of the field and buttons
 * follow from the number of lines. Events change only the typed digits, the last pressed key and
 * the choice; the window itself stays until the dialog is destroyed.
 */
#include "desktop/player/PlayerDialog.h"

#include "engine/base/Log.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Sizes at a scale of 1.
constexpr double MARGIN = 28, LINE = 26, TEXT_SIZE = 17, FIELD = 64, BUTTONS = 70;
// FIELD and BUTTONS are the heights of whole bands of the layout; FIELD_H and BUTTON_H are the
// smaller boxes drawn inside them.
constexpr double BUTTON_W = 150, BUTTON_H = 42, BUTTON_GAP = 16, FIELD_W = 160, FIELD_H = 48, DIGITS = 28;
constexpr const char* FONT = "DejaVu Sans";
constexpr size_t MAX_LINES = 20; // a longer text ends in "..."
constexpr double MAX_SCALE = 3;

// A cairo context on a scratch surface, for measuring text.
struct Measure {
    // The surface must stay declared before the context, whose initializer uses it. One pixel is
    // enough, since nothing is drawn.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    explicit Measure(double size) {
        cairo_select_font_face(cr, FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
    }
    ~Measure() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    double width(const std::string& text) const {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        // The advance, not the inked width, so that spaces and side bearings count as they do when
        // the line is shown.
        return extents.x_advance;
    }
};

// Centres the inked part on cx, with y as the baseline: ink 40 wide with a bearing of 2 around cx
// 100 starts the pen at 78, so the ink covers 80 to 120.
void centred(cairo_t* cr, const std::string& text, double cx, double y) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

} // namespace

double PlayerDialog::scaleFor(int parentWidth, int parentHeight) {
    // The tighter side decides: 1920x1080 gives 2, while 1920x540 stays at 1. Without a parent the
    // sizes are 0, which also gives 1.
    return std::clamp(std::min(parentWidth / 960.0, parentHeight / 540.0), 1.0, MAX_SCALE);
}

// Fills each line greedily, measuring with the same font and scaled size that draw() uses; a
// different size there would let lines overrun the margin. Runs of blanks between words shrink to
// one space.
std::vector<std::string> PlayerDialog::wrap(const std::string& text, size_t maxLines) const {
    const Measure measure(TEXT_SIZE * scale_);
    const double room = width_ - 2 * MARGIN * scale_;
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            // A word wider than a line (an address) is cut where the line ends.
            while (measure.width(word) > room) {
                // Starting at one makes each pass shorten the word, so the loop ends even when a
                // single character is wider than the room.
                size_t fits = 1;
                while (fits < word.size() && measure.width(word.substr(0, fits + 1)) <= room)
                    ++fits;
                // The line begun so far goes out first to keep the reading order; what is left of
                // the word then continues like an ordinary word.
                if (!line.empty()) lines.push_back(line);
                lines.push_back(word.substr(0, fits));
                line.clear();
                word.erase(0, fits);
            }
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure.width(longer) > room) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Pushed even when empty, which keeps a blank line between paragraphs.
        lines.push_back(line);
    }
    if (lines.size() > maxLines) {
        // The last kept line is replaced, not extended: 25 lines with a limit of 20 become 19
        // lines and the dots.
        lines.resize(maxLines);
        lines.back() = "...";
    }
    return lines;
}

std::unique_ptr<PlayerDialog> PlayerDialog::open(SDL_Window* parent, DialogContent content) {
    int px = 0, py = 0, pw = 0, ph = 0;
    if (parent) {
        SDL_GetWindowPosition(parent, &px, &py);
        SDL_GetWindowSize(parent, &pw, &ph);
    }
    std::unique_ptr<PlayerDialog> dialog(new PlayerDialog(std::move(content), scaleFor(pw, ph)));
    // As many lines as fit in the game window, twenty at most.
    const double s = dialog->scale_;
    // The height that is not text. With a digit field at scale 1 it is 28 + 64 + 70 = 162, so a
    // parent 540 high leaves room for 14 lines of 26.
    const double fixed = (MARGIN + (dialog->content_.digits ? FIELD : 0) + BUTTONS) * s;
    // The floor of three also keeps a negative result, from a very low parent, out of the unsigned
    // conversion.
    const size_t fitting = parent ? size_t(std::max(3.0, (ph - fixed) / (LINE * s))) : MAX_LINES;
    dialog->lines_ = dialog->wrap(dialog->content_.text, std::min(MAX_LINES, fitting));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (parent) {
        x = px + (pw - dialog->width_) / 2;
        y = py + (ph - dialog->height()) / 2;
    }
    dialog->window_ = SDL_CreateWindow(dialog->content_.title.c_str(), x, y, dialog->width_, dialog->height(),
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (!dialog->window_) {
        tb::log("Player: cannot show the %s dialog: %s", dialog->content_.title.c_str(), SDL_GetError());
        return nullptr;
    }
    if (parent) SDL_SetWindowModalFor(dialog->window_, parent);
    // handle() compares this id with the one in window and mouse events to tell the dialog's from
    // the game's.
    dialog->id_ = SDL_GetWindowID(dialog->window_);
    SDL_RaiseWindow(dialog->window_);
    SDL_SetWindowInputFocus(dialog->window_);
    if (dialog->content_.digits) SDL_StartTextInput();
    dialog->draw();
    return dialog;
}

PlayerDialog::PlayerDialog(DialogContent content, double scale)
    : content_(std::move(content)), scale_(scale), width_(int(std::lround(BASE_WIDTH * scale))) {
    // At least one button is guaranteed, so index 0, used for Escape and closing, and the last
    // index are both valid.
    if (content_.buttons.empty()) content_.buttons.push_back("OK");
}

PlayerDialog::~PlayerDialog() {
    if (content_.digits) SDL_StopTextInput();
    // The window is null when open() failed to create it and drops the half-built dialog.
    if (window_) SDL_DestroyWindow(window_);
}

int PlayerDialog::height() const {
    return int(std::lround((MARGIN + LINE * double(lines_.size()) + (content_.digits ? FIELD : 0) + BUTTONS) *
                           scale_));
}

// Keeps the index within the buttons: with two of them, -1 and 5 both give 1.
int PlayerDialog::defaultButton() const {
    const int last = int(content_.buttons.size()) - 1;
    return content_.returnPicks < 0 ? last : std::min(content_.returnPicks, last);
}

// Centres the row of buttons: at scale 1 two of them take 316 of 560, so they start at 122 and
// 288. The top lies 62 above the window's bottom, which leaves 20 below a button 42 high.
PlayerDialog::Box PlayerDialog::button(int i) const {
    const double s = scale_, count = double(content_.buttons.size());
    const double row = (count * BUTTON_W + (count - 1) * BUTTON_GAP) * s;
    return {(width_ - row) / 2 + i * (BUTTON_W + BUTTON_GAP) * s,
            height() - (BUTTONS - (BUTTONS - BUTTON_H) / 2 + 6) * s, BUTTON_W * s, BUTTON_H * s};
}

// Window and mouse events are matched by window id, but keys and typed text are taken without that
// test, which is what makes the dialog modal for the keyboard.
bool PlayerDialog::handle(const SDL_Event& event) {
    const int last = int(content_.buttons.size()) - 1;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.windowID != id_) return false;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) choice_ = 0;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        return true;
    case SDL_TEXTINPUT:
        // Filters byte by byte, so "1a2" adds 1 and 2, and digits past the limit are dropped.
        for (const char* c = event.text.text; *c; ++c)
            if (content_.digits && *c >= '0' && *c <= '9' && typed_.size() < MAX_DIGITS) typed_ += *c;
        draw();
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE && !typed_.empty()) typed_.pop_back();
        // A release closes the dialog only if the latest key press seen here was of the same key,
        // so a lone release left over from the game does nothing.
        closingKey_ = event.key.keysym.sym;
        draw();
        return true;
    case SDL_KEYUP:
        if (event.key.keysym.sym == closingKey_ && event.key.keysym.sym == SDLK_ESCAPE) choice_ = 0;
        if (event.key.keysym.sym == closingKey_ &&
            (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER))
            choice_ = defaultButton();
        return true;
    case SDL_MOUSEBUTTONDOWN:
        // The press is only claimed, to keep it from the game; the choice is made on release.
        return event.button.windowID == id_;
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != id_) return false;
        for (int i = 0; i <= last; ++i)
            if (button(i).contains(event.button.x, event.button.y)) choice_ = i;
        return true;
    case SDL_MOUSEMOTION:
        return event.motion.windowID == id_;
    default:
        return false;
    }
}

// Repaints everything from the current state, so any change of typed_ needs just another call.
void PlayerDialog::draw() {
    // Fetched anew each time and not freed here, because the surface belongs to the window.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const int h = height();
    const double s = scale_, cx = width_ / 2.0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.93);
    cairo_paint(cr);
    cairo_select_font_face(cr, FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, TEXT_SIZE * s);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // cairo places text by its baseline, hence the shift of 0.4 of the text size: the first
        // line sits at 34.8 at scale 1.
        cairo_move_to(cr, MARGIN * s, (MARGIN + LINE * double(i) + TEXT_SIZE * 0.4) * s);
        cairo_show_text(cr, lines_[i].c_str());
    }
    if (content_.digits) {
        const double top = (MARGIN + LINE * double(lines_.size())) * s;
        cairo_rectangle(cr, cx - FIELD_W * s / 2, top, FIELD_W * s, FIELD_H * s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Preserving the path lets the stroke below outline the same rectangle.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.4);
        cairo_set_line_width(cr, 2 * s);
        cairo_stroke(cr);
        cairo_set_font_size(cr, DIGITS * s);
        // The underscore serves as a cursor and shows where to type while the field is empty.
        centred(cr, typed_ + "_", cx, top + 35 * s);
        // Back to the normal size, which the button labels below rely on.
        cairo_set_font_size(cr, TEXT_SIZE * s);
    }
    for (int i = 0; i < int(content_.buttons.size()); ++i) {
        const Box b = button(i);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        cairo_set_source_rgb(cr, 0.85, 0.88, 0.95);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.4);
        // The thicker border marks the button that Return picks.
        cairo_set_line_width(cr, (i == defaultButton() ? 3 : 1.5) * s);
        cairo_stroke(cr);
        centred(cr, content_.buttons[size_t(i)], b.x + b.w / 2, b.y + b.h / 2 + TEXT_SIZE * 0.35 * s);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before SDL reads them directly.
    cairo_surface_flush(surface);
    // Borrows cairo's pixels without copying, so the picture has to be freed before the cairo
    // surface is destroyed. Both formats hold a pixel as one native 32-bit ARGB value, so no
    // conversion is needed.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), width_, h, 32,
                                           cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    if (picture) {
        SDL_BlitSurface(picture, nullptr, target, nullptr);
        SDL_FreeSurface(picture);
    }
    cairo_surface_destroy(surface);
    SDL_UpdateWindowSurface(window_);
}

void PlayerDialog::releaseFonts() {
    // cairo goes first because its cached fonts hold fontconfig objects, which must be let go
    // before fontconfig shuts down. No cairo object may still be in use at this point.
    cairo_debug_reset_static_data();
    FcFini();
}
