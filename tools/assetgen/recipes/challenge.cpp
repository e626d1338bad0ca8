// The timed challenge: its 40 picture pairs and the pictures of its screen and result popup.
#include "Pictures.h"
#include "Recipes.h"
#include "challenge_screen.h"
#include "challenge_subjects.h"
#include "ui_sizes.h"

#include <cstdio>
#include <string>

namespace assetgen {

namespace challenge {

// Card colours repeat after eight pairs, so pairs 0 and 8 share one. The index runs through
// animals, food and things in turn, and each painter gets it counted from zero within its own
// group.
void drawPair(Canvas& c, int index, bool variant) {
    static constexpr uint32_t kCards[] = {0xfff3b0, 0xd4f1ff, 0xffe0ec, 0xe2f7d4,
                                          0xefe3ff, 0xffe7cc, 0xd9fff5, 0xfff0f0};
    const double s = c.width();
    const Color card = rgb(kCards[index % 8]);
    c.roundedRect(4, 4, s - 8, s - 8, s * 0.14);
    c.shape(Fill::radial({s * 0.35, s * 0.3}, s * 0.8, card.lighter(0.6), card.darker(0.06)), kInk, 3);
    c.roundedRect(9, 9, s - 18, s - 18, s * 0.11);
    c.stroke(Color::hex(0xffffff, 0.8), 2.5);
    // Must stay a named variable: it holds the saved state until the function ends, after the
    // subject is drawn.
    auto keep = c.saved();
    cairo_translate(c.cr(), s / 2, s / 2 + 2);
    // Subjects are drawn around the origin on a card 115 units wide, whatever the picture's real
    // size.
    cairo_scale(c.cr(), s / 115, s / 115);
    if (index < kAnimalCount) {
        drawAnimal(c, index, variant);
    } else if (index < kAnimalCount + kFoodCount) {
        drawFood(c, index - kAnimalCount, variant);
    } else {
        drawThing(c, index - kAnimalCount - kFoodCount, variant);
    }
}

} // namespace challenge

namespace {
const RecipeModule module{"challenge", registerChallenge};
}

void registerChallenge(Registry& registry) {
    for (int pair = 0; pair < challenge::kPairCount; ++pair)
        for (int kind = 1; kind <= 2; ++kind) {
            char path[64];
            std::snprintf(path, sizeof path, ChallengeLayout::CHOICE_PICTURE, pair, kind);
            // The drawing runs later, when the recipe is made, so it captures pair and kind by
            // value. Kind 2 is the variant.
            addPicture(registry, path, "4", ui::kChoice, ui::kChoice,
                       [pair, kind](Canvas& c) { challenge::drawPair(c, pair, kind == 2); });
        }
    challenge::registerScreenPictures(registry);
}

} // namespace assetgen
