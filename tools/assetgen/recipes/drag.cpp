// Drag-game pictures: every set's four vehicles as its vehicle-name table says, each with a dark
// silhouette of exactly the same shape for its outline, and the plain backgrounds.
#include "Recipes.h"
#include "drag_backgrounds.h"
#include "drag_vehicles.h"
#include "games/drag/DragLayout.h"
#include "games/drag/DragVehicles.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace assetgen {

namespace {

using drag::kHeight;
using drag::kWidth;

using DragVehicles::VEHICLE_NAME;
constexpr int kSets = DragVehicles::SET_COUNT;
constexpr int kPerSet = DragVehicles::PER_SET;

std::string picturePath(const char* pattern, int set, int letter) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, set + 1, DragVehicles::index_name[letter]);
    return path;
}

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

// Every vehicle is drawn at this size about the middle of its ground line, so that on every screen
// wider than 854 points each outline, on any of its set's places, stays whole on screen, clear of the
// home button and of the vehicle column.
constexpr double kDrawScale = 0.72;

Canvas vehicle(int set, int letter) {
    Canvas c(kWidth, kHeight);
    cairo_translate(c.cr(), kWidth / 2.0, drag::kGround);
    cairo_scale(c.cr(), kDrawScale, kDrawScale);
    cairo_translate(c.cr(), -kWidth / 2.0, -drag::kGround);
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
            registry.add(picturePath(DragLayout::VEHICLE_PICTURE, set, letter), "vehicle-4",
                         [set, letter] { return vehicle(set, letter).toPng(); });
            registry.add(picturePath(DragLayout::OUTLINE_PICTURE, set, letter), "vehicle-off-4",
                         [set, letter] { return silhouette(set, letter); });
        }
    for (int n = 1; n <= DragLayout::BACKGROUND_COUNT; ++n) {
        char path[64];
        std::snprintf(path, sizeof path, DragLayout::BACKGROUND_PICTURE, n);
        registry.add(path, "road-2", [n] { return drag::background(n); });
    }
}

namespace {
const RecipeModule dragModule{"drag", registerDrag};
} // namespace

} // namespace assetgen
