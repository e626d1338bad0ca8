#pragma once
// A dialog of the player in a window of its own, drawn with cairo as soon as it opens, centred over
// the game window, kept above it and sized from it: as large a part of a large window as of a small
// one. It does not block: the player hands it the events of its
// window while the game goes on drawing frames behind it.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DialogContent {
    std::string title;                // of the window
    std::string text;                 // wrapped to the width; "\n" starts a new paragraph
    std::vector<std::string> buttons; // left to right: Escape picks the first
    bool digits = false;              // a field for up to three typed digits (the parental gate)
    int returnPicks = -1;             // the default button, which Return picks; the last when negative
};

class PlayerDialog {
  public:
    // The width, and the text's size, over a game window of 960x540 or smaller; a larger one scales
    // both by as much as the window's shape lets the game grow, up to three times.
    static constexpr int BASE_WIDTH = 560;
    static constexpr size_t MAX_DIGITS = 3;
    static double scaleFor(int parentWidth, int parentHeight);

    // Null (logged) when the window cannot be made.
    static std::unique_ptr<PlayerDialog> open(SDL_Window* parent, DialogContent content);
    ~PlayerDialog();
    PlayerDialog(const PlayerDialog&) = delete;
    PlayerDialog& operator=(const PlayerDialog&) = delete;

    // True when the event is the dialog's: the events of its window, and every key while it is open
    // (it is modal, whichever window has the focus). A button, Return, Escape (on their release, so
    // the game never sees half a key) or the window's close button close it.
    bool handle(const SDL_Event& event);
    // The chosen button once closed; the first when closed by Escape or the close button.
    std::optional<int> choice() const { return choice_; }
    const std::string& typed() const { return typed_; }
    SDL_Window* window() const { return window_; }
    void draw();
    // Lets cairo and fontconfig free the font caches the dialogs' text filled (at the player's end).
    static void releaseFonts();

  private:
    struct Box {
        double x, y, w, h;
        bool contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    };
    PlayerDialog(DialogContent content, double scale);
    // The text in lines of the width, at most maxLines (the last then "...").
    std::vector<std::string> wrap(const std::string& text, size_t maxLines) const;
    int height() const;
    Box button(int i) const;
    int defaultButton() const;

    DialogContent content_;
    double scale_ = 1;
    int width_ = BASE_WIDTH;
    std::vector<std::string> lines_;
    SDL_Window* window_ = nullptr;
    Uint32 id_ = 0;
    std::string typed_;
    SDL_Keycode closingKey_ = SDLK_UNKNOWN;
    std::optional<int> choice_;
};
