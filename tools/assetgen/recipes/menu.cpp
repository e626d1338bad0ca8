// The main menu: background, title, the board behind the game buttons and a button for each game.
#include "Pictures.h"
#include "Recipes.h"
#include "art.h"
#include "menu_buttons.h"
#include "scenery.h"
#include "ui_sizes.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

using art::rgb;

void title(Canvas& c) {
    const std::string word = "Tambre";
    const uint32_t colors[] = {0xff5252, 0xffa726, 0xffeb3b, 0x66bb6a, 0x42a5f5, 0xab47bc};
    // At the registered height of 110 the letters are about 86 high and the gaps about 9.
    const double size = c.height() * 0.78, gap = size * 0.1;
    // Starts one gap below zero because the loop adds a gap after each letter, while six letters
    // have only five gaps between them.
    double total = -gap;
    for (char letter : word)
        total += c.measureText(std::string(1, letter), size).width + gap;
    double x = (c.width() - total) / 2;
    // `colors` has one entry per letter, so a longer word needs more colours. Letters are taken
    // byte by byte, which suits plain ASCII only.
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string letter = word.substr(i, 1);
        const double w = c.measureText(letter, size).width;
        auto keep = c.saved();
        // Moves the origin to the letter's middle before turning, so each letter tilts in place.
        // Letters alternate between raised with a left tilt and lowered with a right tilt; the
        // guard undoes this before the next one.
        cairo_translate(c.cr(), x + w / 2, c.height() / 2.0 + (i % 2 ? 5 : -5));
        cairo_rotate(c.cr(), (i % 2 ? 0.08 : -0.08));
        art::title(c, letter, 0, 0, size, rgb(colors[i]), 6);
        x += w + gap;
    }
}

// A soft board behind the buttons, so they stand out from the meadow.
void panel(Canvas& c) {
    const double x = 125, y = 120, w = 690, h = 400;
    c.roundedRect(x, y, w, h, 48);
    c.fill(Fill::vertical(y, y + h, Color::hex(0xffffff, 0.45), Color::hex(0xfff8e1, 0.3)));
    const double dashes[] = {18, 12};
    cairo_set_dash(c.cr(), dashes, 2, 0);
    c.stroke(Color::hex(0xffffff, 0.9), 5);
    // The dash pattern stays in the cairo context, so it is cleared to keep later strokes solid.
    cairo_set_dash(c.cr(), nullptr, 0, 0);
}

const RecipeModule module{"menu", registerMenu};

} // namespace

void registerMenu(Registry& registry) {
    addPicture(registry, "menu/bg.jpg", "2", ui::kWideW, ui::kStageH, scenery::meadow);
    addPicture(registry, "menu/title.png", "3", 460, 110, title);
    addPicture(registry, "menu/panel.png", "4", ui::kStageW, ui::kStageH, panel);
    // The drawing functions hold a reference to the entry and run later. That works because kGames
    // has static storage and the loop variable is itself a reference; a copy made per turn would
    // be gone by then.
    for (const menu::MenuGame& game : menu::kGames) {
        const std::string base = std::string("menu/game_") + game.name;
        addPicture(registry, base + ".png", "3", ui::kMenuButton, ui::kMenuButton,
                   [&game](Canvas& c) { menu::drawGameButton(c, game, false); });
        addPicture(registry, base + "_dn.png", "3", ui::kMenuButton, ui::kMenuButton,
                   [&game](Canvas& c) { menu::drawGameButton(c, game, true); });
    }
}

} // namespace assetgen
