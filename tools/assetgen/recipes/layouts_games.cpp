// Layouts of the memory, drag and fish games. The pictures they name are the games' own; the games
// place most widgets themselves, so these positions are where each widget starts.
#include "fish_scenery.h"
#include "games/drag/DragLayout.h"
#include "games/drag/DragVehicles.h"
#include "games/fish/FishLayout.h"
#include "games/memory/MemoLayout.h"
#include "layout_builder.h"
#include "layouts.h"
#include "ui_sizes.h"

#include <array>
#include <string>

namespace assetgen::layouts {

using namespace layout;

namespace {

const double kMidX = ui::kStageW / 2.0, kMidY = ui::kStageH / 2.0;

} // namespace

Bytes memory() {
    using namespace MemoLayout;
    Widget root = stage();
    root.add(image("background", "images/puzzlebg1.kvjpg").tag(BACKGROUND).at(kMidX, kMidY));
    // The game anchors the cards at their lower-left corners and deals them itself; they start on
    // the twelve-card grid.
    constexpr std::array<double, 4> columns = {60, 300, 540, 780};
    constexpr std::array<double, 3> rows = {36, 204, 372};
    for (int i = 0; i < CARD_COUNT; ++i)
        root.add(image("card" + std::to_string(i), BACK_EVEN)
                     .tag(FIRST_CARD + i)
                     .anchor(0, 0)
                     .at(columns[i / 3], rows[i % 3])
                     .scale(0.5));
    root.add(node("hint").tag(HINT).at(kMidX, kMidY).size(100, 100));
    // Shown at the top middle when every pair is found, above the highest row of cards of every
    // board (the twelve-card board's top row ends at 430).
    root.add(button("next", "ui/btn_next_up.png", "ui/btn_next_dn.png").tag(NEXT).at(kMidX, 480).scale(0.8));
    return document(root);
}

Bytes drag() {
    using namespace DragLayout;
    Widget root = stage();
    root.add(image("background", "res/images/puzzlebg1.jpg").tag(BACKGROUND).at(kMidX, kMidY));
    // Outlines first, so a vehicle is drawn over every outline it is dragged across.
    // The outline places of most sets.
    const auto& places = DragVehicles::VEHICLE_PATH[1];
    const char* letters = "abcd";
    for (int i = 0; i < SLOT_COUNT; ++i)
        root.add(image("outline" + std::to_string(i),
                       std::string("res/images/objects/1") + letters[i % 4] + "-off.kvrnt")
                     .tag(FIRST_OUTLINE + i)
                     .at(places[i % 4].x, places[i % 4].y)
                     .scale(0.9));
    // The column on the right: the game lowers each vehicle by 40, to 420, 300, 180 and 60.
    for (int i = 0; i < SLOT_COUNT; ++i)
        root.add(image("vehicle" + std::to_string(i),
                       std::string("res/images/objects/1") + letters[i % 4] + ".kvrnt")
                     .tag(FIRST_VEHICLE + i)
                     .at(820, 460 - 120 * (i % 4))
                     .scale(0.4));
    root.add(
        button("home", "comm/menu_down1.kvrnt", "comm/menu_down2.kvrnt").tag(HOME).at(60, 480).flipX(true));
    root.add(button("music", "comm/musicOn.kvrnt").tag(MUSIC).at(900, 150).visible(false));
    // Where the emptied vehicle column was, clear of the right edge on every screen width.
    root.add(button("next", "ui/btn_next_up.png", NEXT_PICTURE).tag(NEXT).at(760, kMidY).visible(false));
    return document(root);
}

Bytes fish() {
    using namespace FishLayout;
    // Positions on the stage; the beach is wider than the stage, so its children sit kBeachLeft further
    // right in its pixels. The game moves the rope and the buckets by the whole difference between the
    // visible width and 960 and the rest by half of it; these places keep the animals, the elephant, the
    // buckets (one swollen to 1.5) and the home button whole and apart from 720 to 1280 points.
    auto on = [](Widget w, double x, double y) { return w.at(fish::kBeachLeft + x, y); };
    Widget beach = image("beach", BACKGROUND_PICTURE);
    beach.tag(BACKGROUND).at(kMidX, kMidY);
    // The animals hang 60 below the rope, clear of the home button.
    beach.add(on(image("rope", "fish/rope1.kvrnt").tag(ROPE), 556, 420));
    for (int i = 0; i < BUCKET_COUNT; ++i) {
        Widget bucket = on(image("bucket" + std::to_string(i), fish::kBucketPicture), 536 + 160 * i, 115);
        bucket.tag(FIRST_BUCKET + i).touch(true);
        bucket.add(image("number" + std::to_string(i), "plist/1.kvrnt")
                       .tag(FIRST_BUCKET_NUMBER + i)
                       .at(fish::kBucketWidth / 2.0, fish::kBucketHeight / 2.0 - fish::kNumberDrop));
        beach.add(bucket);
    }
    // The count shows in the sky above the rope, in the middle of the screen.
    beach.add(on(image("count", "plist/1.kvrnt").tag(COUNT), kMidX, 482).visible(false));
    beach.add(on(button("music", MUSIC_ON).tag(BTN_MUSIC), 900, 480));
    beach.add(on(button("home", "comm/menu_down1.kvrnt", "comm/menu_down2.kvrnt").tag(BTN_HOME), 60, 480));
    beach.add(on(button("spare", "comm/menu_down1.kvrnt").tag(BTN_SPARE), 900, 60));
    // The elephant stands here, left of the buckets.
    beach.add(on(image("elephant", fish::kBucketPicture).tag(ELEPHANT_MARK), 222, 120).touch(true));
    Widget root = stage();
    root.add(beach);
    return document(root);
}

} // namespace assetgen::layouts
