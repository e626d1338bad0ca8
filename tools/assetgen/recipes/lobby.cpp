// The more-apps lobby (board, tabs, close button, app icons), the more-apps button and the privacy
// and agreement buttons of the main menu.
#include "Pictures.h"
#include "Recipes.h"
#include "art.h"
#include "challenge_subjects.h"
#include "promo_icons.h"
#include "ui_sizes.h"

#include <string>

namespace assetgen {

namespace {

using art::rgb;

// Slot centres in board pixels (y down).
double slotX(int slot) {
    return ui::lobbySlotX(slot);
}
double slotY(int slot) {
    // The layout counts y upwards from the board's bottom edge while the canvas counts downwards,
    // so the same slot height is flipped here. Using the shared ui:: functions keeps the painted
    // frames under the buttons that the layout places.
    return ui::kLobbyH - ui::lobbySlotY(slot);
}

void board(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.paint(Fill::vertical(0, h, rgb(0x9575cd), rgb(0x5e35b1)));
    // Ends 14 pixels from the left, right and bottom edges (82 + h - 96 = h - 14). The 82 pixels
    // above it stay free for the tabs and the close button.
    c.roundedRect(14, 82, w - 28, h - 96, 26);
    c.shape(Fill::vertical(82, h, rgb(ui::kLobbyWell).lighter(0.3), rgb(ui::kLobbyWell)), art::kInk, 4);
    for (int slot = 0; slot < 10; ++slot) {
        // Ten positions are visited but 6 and 7 get no frame, which leaves eight frames.
        if (slot == 6 || slot == 7) continue;
        c.roundedRect(slotX(slot) - 64, slotY(slot) - 64, 128, 128, 24);
        // appIcon() clears its corners to this same fill, so the two shades have to change
        // together or the icons show square corners.
        c.shape(Fill::solid(rgb(ui::kLobbyWell).darker(0.06)), rgb(ui::kLobbyWell).darker(0.2), 2);
    }
    // The stars alternate between y 20 and 34 and run from x 30 to 670, all in the strip above the
    // well.
    for (int i = 0; i < 11; ++i) {
        c.star(30 + i * 64, 20 + (i % 2) * 14, 7, 3);
        c.fill(Fill::solid(Color::hex(0xfff59d, 0.7)));
        c.newPath();
    }
}

// The selected tab has the full colour, a higher top edge and a larger word; the other is paler,
// starts 5 pixels lower and has its word 3 pixels further down.
void tab(Canvas& c, const char* word, uint32_t color, bool selected) {
    const double w = c.width(), h = c.height();
    const Color base = selected ? rgb(color) : rgb(color).lighter(0.55);
    art::pillButton(c, 4, selected ? 3 : 8, w - 8, h - (selected ? 10 : 14), 24, base);
    art::title(c, word, w / 2, h / 2 + (selected ? 0 : 3), selected ? 28 : 24, art::kWhite, selected ? 4 : 3);
}

void closeButton(Canvas& c) {
    const double s = c.width();
    art::roundButton(c, s / 2, s / 2 - 2, s / 2 - 6, rgb(0xef5350));
    art::crossIcon(c, s / 2, s / 2, s * 0.5);
}

// An app icon: a bold tile with one of the challenge's subjects. The JPEG has no transparency, so
// the corners take the lobby's colour behind the icons.
void appIcon(Canvas& c, int subject, uint32_t color) {
    const double s = c.width();
    // Has to come first, since it covers the whole canvas; the rounded tile then leaves only the
    // corners in this colour.
    c.clear(rgb(ui::kLobbyWell).darker(0.06));
    c.roundedRect(3, 3, s - 6, s - 6, s * 0.2);
    c.shape(Fill::radial({s * 0.3, s * 0.25}, s, rgb(color).lighter(0.5), rgb(color)), art::kInk, 3);
    art::gloss(c, 3, 3, s - 6, s - 6, s * 0.2);
    auto keep = c.saved();
    // Moves the origin to just below the icon's centre, then scales so that 120 units span its
    // width. The move comes first so that its distances are still in pixels.
    cairo_translate(c.cr(), s / 2, s / 2 + 2);
    cairo_scale(c.cr(), s / 120, s / 120);
    // One running subject number covers three lists: animals first, then foods, then things. Each
    // later branch subtracts the sizes of the lists before it, so subject kAnimalCount is food 0.
    // Changing either count shifts the subjects that the icon tables below refer to.
    if (subject < challenge::kAnimalCount) {
        challenge::drawAnimal(c, subject, false);
    } else if (subject < challenge::kAnimalCount + challenge::kFoodCount) {
        challenge::drawFood(c, subject - challenge::kAnimalCount, false);
    } else {
        challenge::drawThing(c, subject - challenge::kAnimalCount - challenge::kFoodCount, false);
    }
}

// Draws either a gift box or four small tiles in the upper part of the disc. Both end above the
// word, at cy + 4 and cy + 7, while the word is placed at cy + 24.
void moreButton(Canvas& c, uint32_t color, const char* word, bool gift) {
    const double s = c.width(), cx = s / 2, cy = s / 2 - 2;
    art::roundButton(c, cx, cy, s / 2 - 6, rgb(color));
    if (gift) {
        c.roundedRect(cx - 22, cy - 26, 44, 30, 4);
        art::ink(c, rgb(0xffeb3b), 3);
        c.roundedRect(cx - 5, cy - 26, 10, 30, 1);
        art::ink(c, rgb(0xff5252), 2);
        c.ellipse(cx - 10, cy - 30, 10, 6);
        c.ellipse(cx + 10, cy - 30, 10, 6);
        art::ink(c, rgb(0xff5252), 2.5);
    } else {
        const uint32_t tiles[] = {0xff5252, 0xffeb3b, 0x66bb6a, 0x42a5f5};
        // Fills a two by two grid: i % 2 picks the column and i / 2 the row, so tile 3 starts at
        // (cx + 2, cy - 12).
        for (int i = 0; i < 4; ++i) {
            c.roundedRect(cx - 24 + (i % 2) * 26, cy - 34 + (i / 2) * 22, 22, 19, 5);
            art::ink(c, rgb(tiles[i]), 2.5);
        }
    }
    art::title(c, word, cx, cy + 24, 22, art::kWhite, 3);
}

// The privacy button's centre sits on the screen's right edge, so everything it shows is in its
// left half.
void privacyButton(Canvas& c) {
    const double w = c.width(), h = c.height();
    // The pill is wider than the canvas, so its rounded right end is cut off and the colour runs
    // straight to the right edge.
    art::pillButton(c, 3, 3, w + 40, h - 8, (h - 8) / 2, rgb(0x26a69a));
    art::lockIcon(c, w * 0.27, h * 0.46, h * 0.66);
}

void agreementButton(Canvas& c, uint32_t color, bool tick) {
    const double w = c.width(), h = c.height();
    art::pillButton(c, 3, 3, w - 6, h - 8, (h - 8) / 2, rgb(color));
    art::documentIcon(c, w / 2, h * 0.46, h * 0.7);
    if (!tick) return;
    c.newPath();
    // The tick is stroked twice along the same three points: 8 wide in ink, then 4 wide in green,
    // which leaves an outline of 2 on each side. Both sets of points must stay equal.
    cairo_move_to(c.cr(), w / 2 + 6, h * 0.55);
    cairo_line_to(c.cr(), w / 2 + 13, h * 0.66);
    cairo_line_to(c.cr(), w / 2 + 28, h * 0.3);
    c.stroke(art::kInk, 8);
    cairo_move_to(c.cr(), w / 2 + 6, h * 0.55);
    cairo_line_to(c.cr(), w / 2 + 13, h * 0.66);
    cairo_line_to(c.cr(), w / 2 + 28, h * 0.3);
    c.stroke(rgb(0x66bb6a), 4);
}

// `name` is the picture's file stem and `subject` the running number that appIcon() splits into
// animal, food or thing.
struct Icon {
    const char* name;
    int subject;
    uint32_t color;
};

// No subject appears twice here or again in kPromoSubjects, so a subject taken for a new icon must
// be removed there to keep the pictures distinct. 34 and 35 are in neither list.
constexpr Icon kIcons[] = {
    {"x1", 0, 0x42a5f5},  {"x2", 8, 0xffca28},  {"x3", 26, 0x66bb6a}, {"x4", 6, 0xef5350},
    {"x5", 37, 0xab47bc}, {"x6", 29, 0x26c6da}, {"x7", 14, 0xffa726}, {"x8", 11, 0x8d6e63},
    {"p1", 3, 0xec407a},  {"p2", 33, 0x29b6f6}, {"p3", 23, 0x9ccc65}, {"p4", 10, 0x7e57c2},
    {"p5", 31, 0xffb300}, {"p6", 17, 0x26a69a}, {"p7", 36, 0x5c6bc0}, {"p8", 5, 0xff7043}};

const RecipeModule module{"lobby", registerLobby};

// The subjects the built-in icons leave, for the example apps of the promotion server.
constexpr int kPromoSubjects[kPromoIconCount] = {1,  2,  4,  7,  9,  12, 13, 15, 16, 18,
                                                 19, 20, 21, 22, 24, 25, 27, 28, 30, 32};
constexpr uint32_t kPromoColors[] = {0x42a5f5, 0xffca28, 0x66bb6a, 0xef5350, 0xab47bc,
                                     0x26c6da, 0xffa726, 0xec407a, 0x9ccc65, 0x5c6bc0};

} // namespace

// Subject and colour wrap separately, so any n from 0 upwards gives an icon. With ten colours, n =
// 3 and n = 13 share 0xef5350 but show subjects 7 and 22.
Bytes promoIcon(int n) {
    Canvas c(ui::kIcon, ui::kIcon);
    appIcon(c, kPromoSubjects[n % kPromoIconCount], kPromoColors[n % std::size(kPromoColors)]);
    return c.toPng();
}

void registerLobby(Registry& registry) {
    addPicture(registry, "gmore/dt/bg.kvjpg", "3", ui::kLobbyW, ui::kLobbyH, board);
    // In the tab file names the first digit picks the tab (1 Games, 2 Apps) and the last its state
    // (1 unselected, 2 selected).
    addPicture(registry, "gmore/dt/button1_1.kvrnt", "2", ui::kTabW, ui::kTabH,
               [](Canvas& c) { tab(c, "Games", 0xff7043, false); });
    addPicture(registry, "gmore/dt/button1_2.kvrnt", "2", ui::kTabW, ui::kTabH,
               [](Canvas& c) { tab(c, "Games", 0xff7043, true); });
    addPicture(registry, "gmore/dt/button2_1.kvrnt", "2", ui::kTabW, ui::kTabH,
               [](Canvas& c) { tab(c, "Apps", 0x43a047, false); });
    addPicture(registry, "gmore/dt/button2_2.kvrnt", "2", ui::kTabW, ui::kTabH,
               [](Canvas& c) { tab(c, "Apps", 0x43a047, true); });
    addPicture(registry, "gmore/dt/button3.kvrnt", "2", ui::kClose, ui::kClose, closeButton);
    // Each table row gives one picture: "x1" becomes gmore/dt/x1.kvjpg. The lambda holds its own
    // copy of the row.
    for (const Icon& icon : kIcons)
        addPicture(registry, std::string("gmore/dt/") + icon.name + ".kvjpg", "2", ui::kIcon, ui::kIcon,
                   [icon](Canvas& c) { appIcon(c, icon.subject, icon.color); });
    addPicture(registry, "gmore/dt/more.kvrnt", "2", ui::kMoreButton, ui::kMoreButton,
               [](Canvas& c) { moreButton(c, 0x7e57c2, "More", false); });
    addPicture(registry, "gmore/dt/more_vemo.kvrnt", "2", ui::kMoreButton, ui::kMoreButton,
               [](Canvas& c) { moreButton(c, 0xec407a, "More", true); });
    addPicture(registry, "gmore/dt/button5.kvrnt", "2", ui::kMoreButton, ui::kMoreButton,
               [](Canvas& c) { moreButton(c, 0x43a047, "Apps", false); });
    addPicture(registry, "gmore/pr0.png", "2", 150, 56, privacyButton);
    // agent0 is the plain document and agent1 the same button in another colour with the tick.
    addPicture(registry, "gmore/agent0.png", "2", 110, 60,
               [](Canvas& c) { agreementButton(c, 0x5c6bc0, false); });
    addPicture(registry, "gmore/agent1.png", "2", 110, 60,
               [](Canvas& c) { agreementButton(c, 0x0288d1, true); });
}

} // namespace assetgen
