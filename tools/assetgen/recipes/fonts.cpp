// The bitmap font of the challenge's numbers and score labels: white glyphs with a dark outline, so
// that tinting turns them green or red.
#include "BmFont.h"
#include "Recipes.h"

#include <memory>
#include <mutex>

namespace assetgen {

namespace {

// Printable ASCII: the digits and the minus sign the game shows, and letters for everything else.
std::string fontCharacters() {
    std::string chars;
    for (char c = ' '; c <= '~'; ++c)
        chars += c;
    return chars;
}

BmFontFiles challengeFont() {
    BmFontStyle style;
    style.size = 40;
    style.outlineWidth = 3.5;
    return makeBmFont("FZHuPo-M04S", fontCharacters(), "FZHuPo-M04S.png", style);
}

const RecipeModule module{"fonts", registerFonts};

} // namespace

void registerFonts(Registry& registry) {
    // The descriptor and its page come from one rendering; whichever recipe runs first makes both.
    auto shared = std::make_shared<std::pair<std::once_flag, BmFontFiles>>();
    auto files = [shared]() -> const BmFontFiles& {
        std::call_once(shared->first, [&] { shared->second = challengeFont(); });
        return shared->second;
    };
    registry.add("fonts/FZHuPo-M04S.fnt", "2", [files] { return files().fnt; });
    registry.add("fonts/FZHuPo-M04S.png", "2", [files] { return files().png; });
}

} // namespace assetgen
