// Fish game pictures: the sea animals' and the elephant's sprite sheets, the ropes with their pegs, the
// number pictures, the beach, the bucket and the music button.
#include "Plist.h"
#include "Recipes.h"
#include "art.h"
#include "fish_animals.h"
#include "fish_elephant.h"
#include "fish_scenery.h"
#include "screen/FormatText.h"

#include <string>
#include <vector>

namespace assetgen {

namespace {

using fish::FISH_NAME;
using fish::kKinds;

using fish::kNumberSize;
constexpr int kMusicButton = 100;

// Two frames per kind, named after the kind with 1 or 2 appended. The texture name given to
// makeSpriteSheet has to agree with the path the texture is registered under.
SpriteSheet animalSheet() {
    std::vector<SheetFrame> frames;
    for (int kind = 0; kind < kKinds; ++kind)
        for (int frame = 1; frame <= 2; ++frame)
            frames.push_back({std::string(FISH_NAME[kind]) + std::to_string(frame) + ".png",
                              fish::drawAnimal(kind, frame)});
    return makeSpriteSheet(frames, "beach_0.kvrnt");
}

SpriteSheet elephantSheet() {
    std::vector<SheetFrame> frames;
    // This frame differs in name from the looped ones only by the underscore. It alone uses pose
    // 1; the loop asks for poses 0, 2, 3, 4 and 5.
    frames.push_back({"daxiang1.png", fish::drawElephant(1)});
    // daxiang_1 rests; daxiang_2 to daxiang_5 spray ever harder. The animation plays 5 down to 1.
    for (int k = 1; k <= 5; ++k)
        frames.push_back({"daxiang_" + std::to_string(k) + ".png", fish::drawElephant(k == 1 ? 0 : k)});
    return makeSpriteSheet(frames, "elephant.kvrnt");
}

// Valid for 1 to 10 only, since n - 1 indexes the ten colours.
Bytes number(int n) {
    constexpr uint32_t colours[] = {0xff5252, 0xff9800, 0xffd600, 0x66bb6a, 0x29b6f6,
                                    0x7e57c2, 0xec407a, 0x26a69a, 0x8d6e63, 0x5c6bc0};
    Canvas c(kNumberSize, kNumberSize);
    const std::string text = std::to_string(n);
    // Two-digit text is set smaller, 0.64 of the canvas against 0.84, so that 10 fits across.
    const double size = (text.size() > 1 ? 0.64 : 0.84) * kNumberSize;
    // A white copy goes underneath with an outline twice as wide as the title's, 0.07 against
    // 0.035, so a white rim shows around the coloured number.
    c.text(text, kNumberSize / 2.0, kNumberSize / 2.0, size, Fill::solid(Color::hex(0xffffff)),
           Color::hex(0xffffff), 0.07 * kNumberSize);
    art::title(c, text, kNumberSize / 2.0, kNumberSize / 2.0, size, Color::hex(colours[n - 1]),
               0.035 * kNumberSize);
    return c.toPng();
}

Bytes musicButton(bool on) {
    Canvas c(kMusicButton, kMusicButton);
    const double m = kMusicButton / 2.0;
    art::roundButton(c, m, m - 2, m - 6, Color::hex(on ? 0x26c6da : 0x9e9e9e));
    art::noteIcon(c, m, m, kMusicButton * 0.52);
    // Drawn last so that the cross lies over the note.
    if (!on) art::crossIcon(c, m, m, kMusicButton * 0.6, Color::hex(0xff3b30));
    return c.toPng();
}

} // namespace

void registerFish(Registry& registry) {
    // Sheet and texture are built by separate calls, so the drawing and packing must give the same
    // result each time, or the frame positions would not match the pixels. Both carry the same
    // version string and should change together.
    registry.add(FishLayout::ANIMAL_SHEET, "animals-2", [] { return animalSheet().plist; });
    registry.add(FishLayout::ANIMAL_TEXTURE, "animals-2", [] { return animalSheet().png; });
    registry.add(FishLayout::ELEPHANT_SHEET, "elephant-3", [] { return elephantSheet().plist; });
    registry.add(FishLayout::ELEPHANT_TEXTURE, "elephant-3", [] { return elephantSheet().png; });
    // One rope and one number picture per kind; raising kKinds above 10 would also need more
    // colours in number().
    for (int n = 1; n <= kKinds; ++n) {
        registry.add(formatText(FishLayout::ROPE_PICTURE, n), "rope-2", [n] { return fish::rope(n); });
        registry.add(formatText(FishLayout::NUMBER_PICTURE, n), "number-3", [n] { return number(n); });
    }
    registry.add(FishLayout::BACKGROUND_PICTURE, "beach-4", fish::beach);
    registry.add(fish::kBucketPicture, "bucket-4", fish::bucket);
    registry.add(FishLayout::MUSIC_ON, "music-2", [] { return musicButton(true); });
    registry.add(FishLayout::MUSIC_OFF, "music-2", [] { return musicButton(false); });
}

namespace {
const RecipeModule fishModule{"fish", registerFish};
} // namespace

} // namespace assetgen
