#pragma once
// A dialog of the player in a small window of its own, drawn with cairo as soon as it opens, centred
// over the game window and kept above it. It does not block: the player hands it the events of its
// window while the game goes on drawing frames behind it.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DialogContent {
    std::string title;                // of the window
    std::string text;                 // wrapped to the width; "\n" starts a new line
    std::vector<std::string> buttons; // left to right: Escape picks the first, Return the last
    bool digits = false;              // a field for up to three typed digits (the parental gate)
};

class PlayerDialog {
  public:
    static constexpr int WIDTH = 560;
    static constexpr size_t MAX_DIGITS = 3;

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
    void draw();
    // Lets cairo and fontconfig free the font caches the dialogs' text filled (at the player's end).
    static void releaseFonts();

  private:
    struct Box {
        double x, y, w, h;
        bool contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    };
    PlayerDialog(DialogContent content, std::vector<std::string> lines);
    static std::vector<std::string> wrap(const std::string& text);
    int height() const;
    Box button(int i) const;

    DialogContent content_;
    std::vector<std::string> lines_;
    SDL_Window* window_ = nullptr;
    Uint32 id_ = 0;
    std::string typed_;
    SDL_Keycode closingKey_ = SDLK_UNKNOWN;
    std::optional<int> choice_;
};
