// Drag-game pictures: every set's four vehicles as its vehicle-name table says, each with a dark
// silhouette of exactly the same shape for its outline, and the plain backgrounds.
#include "Recipes.h"
#include "drag_backgrounds.h"
#include "drag_vehicles.h"

#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace assetgen {

namespace {

using drag::kHeight;
using drag::kWidth;

constexpr int kSets = 18;
constexpr int kPerSet = 4;
constexpr const char* kLetters[kPerSet] = {"a", "b", "c", "d"};

// The vehicle of each set and letter; the game keeps the same table for the engine sounds.
constexpr std::string_view VEHICLE_NAME[kSets][kPerSet] = {
    {"car", "ambu", "car", "bus"},
    {"van", "van", "van", "police"},
    {"dig_bobcat", "tractor", "tractor", "tractor"},
    {"car", "exca", "racecar", "van"},
    {"car", "bus", "van", "exca"},
    {"van", "exca", "exca", "dig_pecker"},
    {"fire", "exca", "exca", "car"},
    {"car", "exca", "van", "vespa"},
    {"dig_pecker", "car", "racecar", "car"},
    {"dig_pecker", "dig_pecker", "tractor", "exca"},
    {"van", "van", "exca", "exca"},
    {"blimp", "blimp", "blimp", "blimp"},
    {"ambu", "car", "dig_bobcat", "moto"},
    {"bus", "van", "dig_bobcat", "dig_pecker"},
    {"racecar", "truck", "exca", "moto"},
    {"blimp", "blimp", "van", "van"},
    {"car", "car", "truck", "truck"},
    {"truck", "racecar", "exca", "dig_pecker"},
};

using Painter = void (*)(Canvas&, int, Color);

Painter painterFor(std::string_view name) {
    const std::map<std::string_view, Painter> painters = {
        {"car", drag::drawCar},           {"van", drag::drawVan},         {"bus", drag::drawBus},
        {"truck", drag::drawTruck},       {"ambu", drag::drawAmbulance},  {"police", drag::drawPoliceCar},
        {"fire", drag::drawFireEngine},   {"racecar", drag::drawRaceCar}, {"dig_bobcat", drag::drawBobcat},
        {"dig_pecker", drag::drawPecker}, {"exca", drag::drawExcavator},  {"tractor", drag::drawTractor},
        {"moto", drag::drawMotorbike},    {"vespa", drag::drawScooter},   {"blimp", drag::drawBlimp},
    };
    return painters.at(name);
}

Color paintColour(int set, int letter) {
    const uint32_t colours[] = {0xe53935, 0x1e88e5, 0x43a047, 0xfb8c00, 0x8e24aa, 0x00acc1,
                                0xfdd835, 0xd81b60, 0x6d4c41, 0x3949ab, 0x7cb342, 0xf4511e};
    return Color::hex(colours[(set * kPerSet + letter * 5) % std::size(colours)]);
}

// Vehicles of the same kind take its shapes in turn, so those of one set never share an outline.
int formOf(int set, int letter) {
    int form = 0;
    for (int s = 0; s < kSets; ++s)
        for (int l = 0; l < kPerSet; ++l) {
            if (s == set && l == letter) return form;
            form += VEHICLE_NAME[s][l] == VEHICLE_NAME[set][letter];
        }
    return form;
}

Canvas vehicle(int set, int letter) {
    Canvas c(kWidth, kHeight);
    painterFor(VEHICLE_NAME[set][letter])(c, formOf(set, letter), paintColour(set, letter));
    return c;
}

// The same drawing as one flat dark shape: its alpha kept, its colour replaced.
Bytes silhouette(int set, int letter) {
    const Canvas drawing = vehicle(set, letter);
    Canvas out(kWidth, kHeight);
    cairo_set_source_rgba(out.cr(), 0x4a / 255.0, 0x4e / 255.0, 0x5a / 255.0, 1);
    cairo_mask_surface(out.cr(), drawing.surface(), 0, 0);
    return out.toPng();
}

} // namespace

void registerDrag(Registry& registry) {
    for (int set = 0; set < kSets; ++set)
        for (int letter = 0; letter < kPerSet; ++letter) {
            const std::string stem = "res/images/objects/" + std::to_string(set + 1) + kLetters[letter];
            registry.add(stem + ".kvrnt", "vehicle-2",
                         [set, letter] { return vehicle(set, letter).toPng(); });
            registry.add(stem + "-off.kvrnt", "vehicle-off-2",
                         [set, letter] { return silhouette(set, letter); });
        }
    for (int n = 1; n <= drag::kBackgrounds; ++n)
        registry.add("res/images/puzzlebg" + std::to_string(n) + ".jpg", "road-2",
                     [n] { return drag::background(n); });
}

namespace {
const RecipeModule dragModule{"drag", registerDrag};
} // namespace

} // namespace assetgen
