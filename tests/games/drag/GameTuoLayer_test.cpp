// The drag-to-outline game driven from the main menu with drags, taps, keys and time.
#include "engine/gfx/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "games/drag/DragVehicles.h"
#include "games/drag/GameTuoLayer.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/ScreenShape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

// Each test enters through the menu, acts by script commands and reads the result from the node
// dump, the trace or the layer itself. Vehicles carry the tags 200 to 203 and outlines 210 to 213,
// so vehicle i belongs on the outline tagged 210 + i.
class DragGame : public DriverFixture {
  protected:
    // From the menu into the game (set 3) and past the page turn.
    void enter(RunOptions options = {}) {
        // A test that names no seed gets a fixed one, so its shuffles do not change from run to
        // run.
        if (!options.seed) options.seed = 7;
        ASSERT_TRUE(start(options));
        // The page turn lasts 0.8 s, so one second leaves the game as the running scene before
        // layer() is asked for it.
        run("tap-tag 8\nwait 1");
        ASSERT_NE(layer(), nullptr);
    }
    GameTuoLayer* layer() { return runningLayer<GameTuoLayer>(); }
    // Gestures need "world" points. A node's "pos" is relative to the layout root, which is
    // shifted on screens that are not 960 points wide.
    tb::Vec2 world(int tag) { return node(tag).pair("world"); }
    tb::Vec2 vehicle(int i) { return world(200 + i); }
    tb::Vec2 outline(int i) { return world(210 + i); }
    // Drags vehicle i from where it stands to the point, in 0.3 s.
    void dragTo(int i, tb::Vec2 to) { run("drag " + scriptPoint(vehicle(i)) + " " + scriptPoint(to)); }
    // Each outline is looked up just before its drag. The drags follow each other without a pause,
    // so earlier vehicles are still sliding or already driving when later ones are dropped.
    void placeAll() {
        for (int i = 0; i < 4; ++i)
            dragTo(i, outline(i));
    }
    // The next button as the child taps it, without having to finish the level first.
    void next() { layer()->menuBackCallback(nextButton()); }
    // The lookup has to find the button while it is hidden, because next() is called on levels
    // that nobody has finished.
    tb::Button* nextButton() { return dynamic_cast<tb::Button*>(layer()->findDescendantByTag(960)); }
};

TEST_F(DragGame, EntryLaysOutSetThreeAndStopsTheMusic) {
    enter();
    EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.info (I)V 1001"));
    EXPECT_TRUE(traced("audio: music-stop"));
    // Sets count from 0 and pictures from 1, so set 3 shows the pictures 4a to 4d. Vehicles wait
    // at scale 0.4 beside outlines drawn at 0.9.
    for (int i = 0; i < 4; ++i) {
        std::string letter(1, char('a' + i));
        EXPECT_EQ(node(200 + i).field("tex"), "res/images/objects/4" + letter + ".kvrnt");
        EXPECT_EQ(node(210 + i).field("tex"), "res/images/objects/4" + letter + "-off.kvrnt");
        EXPECT_EQ(node(200 + i).field("scale"), "0.4,0.4");
        EXPECT_EQ(node(210 + i).field("scale"), "0.9,0.9");
        EXPECT_EQ(node(200 + i).field("visible"), "1");
    }
    for (int tag : {204, 209, 214, 219})
        EXPECT_EQ(node(tag).field("visible"), "0");
    EXPECT_EQ(node(960).field("visible"), "0");
    EXPECT_EQ(node(901).field("visible"), "0");
    EXPECT_EQ(node(901).field("tex"), "comm/musicOn.png");
    EXPECT_EQ(node(900).field("tex"), "comm/menu_down1.kvrnt");
    EXPECT_TRUE(node(4).field("tex").starts_with("res/images/puzzlebg"));
}

// A window size with the positions expected in it. The view is 540 points high, so 1080 x 720
// pixels give 1080 * 540 / 720 = 810 points of width, and the centred 960 point layout moves by
// (810 - 960) / 2 = -75.
struct Shape {
    int frameW, frameH;
    float columnX; // in the layout root
    float rootShift;
};

TEST_F(DragGame, VehiclesStartInTheColumnAndAWrongDropReturnsThere) {
    // 960 wide: the layout's column; 810 wide (854 or less): 120 points further left.
    for (Shape s : {Shape{960, 540, 820, 0}, Shape{1080, 720, 700, -75}}) {
        SCOPED_TRACE(s.frameW);
        RunOptions options;
        options.width = s.frameW;
        options.height = s.frameH;
        enter(options);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(node(200 + i).pair("pos"), tb::Vec2(s.columnX, 420 - 120 * i));
        // The column's place on screen is its layout place plus the root's shift: 820 + 0 in the
        // wide window, 700 - 75 = 625 in the narrow one.
        EXPECT_EQ(vehicle(0), tb::Vec2(s.columnX + s.rootShift, 420));
        // The home button keeps 60 points from the left edge.
        EXPECT_EQ(world(900), tb::Vec2(60, 480));

        // Dropped where no outline lies (between the column and the outlines, low down).
        tb::Vec2 empty(s.columnX + s.rootShift - 110, 290);
        dragTo(2, empty);
        // No time passes between the drop and these two checks, so the drag must end at once while
        // the vehicle still stands where it was let go.
        EXPECT_EQ(layer()->getDraggedIndex(), -1);
        EXPECT_EQ(vehicle(2), empty);
        run("wait 0.45");
        // Partway home the scale has to lie between the 0.9 of a held vehicle and the 0.4 of a
        // waiting one. This shows a gradual shrink; a jump to either end would fail.
        float scale = std::stof(node(202).field("scale"));
        EXPECT_GT(scale, 0.45f);
        EXPECT_LT(scale, 0.85f);
        run("wait 0.5");
        EXPECT_EQ(node(202).pair("pos"), tb::Vec2(s.columnX, 180));
        EXPECT_EQ(node(202).field("scale"), "0.4,0.4");
        EXPECT_FALSE(traced("audio: effect-play snd/dropped.mp3"));
        // Each window size needs a run of its own, since the size is given at the start.
        stop();
    }
}

TEST_F(DragGame, ADropOverAnotherOutlineSendsTheVehicleBack) {
    enter();
    tb::Vec2 start = vehicle(0);
    dragTo(0, outline(1));
    // Picking a vehicle up enlarges it to the outlines' scale, and right after the drop the return
    // has not yet begun to shrink it.
    EXPECT_EQ(node(200).field("scale"), "0.9,0.9");
    run("wait 0.9");
    EXPECT_EQ(vehicle(0), start);
    EXPECT_EQ(node(200).field("scale"), "0.4,0.4");
    EXPECT_FALSE(layer()->isPlaced(0));
    EXPECT_FALSE(traced("audio: effect-play snd/dropped.mp3"));
    // The outline of vehicle 1 must stay on show, as it is still waiting for its own vehicle.
    EXPECT_EQ(node(211).field("visible"), "1");
}

TEST_F(DragGame, TheFingerOverTheOwnOutlinePlacesTheVehicleWhereverItHangs) {
    enter();
    // Near the outline's corner: the vehicle, centred on the finger, hangs mostly outside it.
    tb::Vec2 corner = outline(3) + tb::Vec2(-100, -60);
    dragTo(3, corner);
    // The sound and the placed mark come with the drop itself, before the vehicle has slid to the
    // outline's centre.
    EXPECT_TRUE(traced("audio: effect-play snd/dropped.mp3"));
    EXPECT_TRUE(layer()->isPlaced(3));
    run("wait 0.8");
    EXPECT_EQ(vehicle(3), outline(3));
    EXPECT_EQ(node(203).field("scale"), "0.9,0.9");
}

TEST_F(DragGame, PlacedOrSlidingVehiclesAreNotClaimed) {
    enter();
    tb::Vec2 target = outline(1);
    // Dropping 20 points off the centre leaves the vehicle a way to slide, so the next press meets
    // it in motion.
    dragTo(1, target + tb::Vec2(20, 0));
    // Sliding into its outline.
    run("down " + scriptPoint(vehicle(1)));
    EXPECT_EQ(layer()->getDraggedIndex(), -1);
    // Had the press claimed the vehicle, this move would pull it to 300 300 and it would miss its
    // outline.
    run("move 300 300\nup 300 300\nwait 0.8");
    EXPECT_EQ(vehicle(1), target);
    // Driving off.
    run("wait 0.5\ndown " + scriptPoint(vehicle(1)));
    EXPECT_EQ(layer()->getDraggedIndex(), -1);
    run("up " + scriptPoint(vehicle(1)));
    // A second drop sound would mean that one of the two later presses was taken for a new drag.
    EXPECT_EQ(count("audio: effect-play snd/dropped.mp3"), 1);
}

TEST_F(DragGame, AVehicleCaughtOnItsWayBackKeepsReturningUntilDroppedOnItsOutline) {
    enter();
    tb::Vec2 home = vehicle(0);
    // No outline lies at this point, so the vehicle starts back to its column and can be caught
    // 0.3 s later.
    dragTo(0, {480, 300});
    run("wait 0.3");
    tb::Vec2 caught = vehicle(0);
    run("down " + scriptPoint(caught));
    EXPECT_EQ(layer()->getDraggedIndex(), 0);
    EXPECT_EQ(node(200).field("scale"), "0.9,0.9");
    // Held still, the return move and its shrink go on underneath the finger.
    run("wait 0.3");
    // Lying strictly between the two points proves that the return is still running: it has moved
    // on since the catch but has not arrived.
    EXPECT_GT(vehicle(0).x, caught.x);
    EXPECT_LT(vehicle(0).x, home.x);
    EXPECT_LT(std::stof(node(200).field("scale")), 0.9f);
    // The drop is judged by the finger alone.
    run("move " + scriptPoint(outline(0)) + "\nup " + scriptPoint(outline(0)));
    EXPECT_TRUE(layer()->isPlaced(0));
    // Placing must end the return move as well. If that went on beside the slide, the vehicle
    // would be drawn towards the column and not rest on its outline.
    run("wait 0.8");
    EXPECT_EQ(vehicle(0), outline(0));
}

TEST_F(DragGame, ACancelledDragSendsTheVehicleBack) {
    enter();
    tb::Vec2 home = vehicle(2);
    // A cancelled touch is not judged as a drop, but it starts the same return, which is over
    // within 0.9 s.
    run("down " + scriptPoint(home) + "\nmove 400 300\ncancel\nwait 0.9");
    EXPECT_EQ(vehicle(2), home);
    EXPECT_EQ(node(202).field("scale"), "0.4,0.4");
    EXPECT_EQ(layer()->getDraggedIndex(), -1);
}

TEST_F(DragGame, OutlinesTakeTheSetsFourPlacesInChangingOrder) {
    enter();
    const std::set<std::string> places = {"150 220", "500 150", "250 480", "600 450"};
    // The places are compared as a set and say nothing about who stands where; the order reported
    // by the layer tells the shuffles apart.
    std::set<std::array<int, 5>> orders;
    for (int level = 0; level < 8; ++level) {
        std::set<std::string> seen;
        for (int i = 0; i < 4; ++i)
            seen.insert(scriptPoint(node(210 + i).pair("pos")));
        EXPECT_EQ(seen, places);
        orders.insert(layer()->getOutlineOrder());
        // This deals the same set again, whereas next() would move on to another set with other
        // places.
        layer()->initLevel();
    }
    // Shuffles may repeat by chance, so eight deals need to show just three different orders.
    EXPECT_GE(orders.size(), 3u);
}

TEST_F(DragGame, NextRunsTheSetsFromThreeToSeventeenThenFromZero) {
    enter();
    // Seventeen pictures for the sets 3 to 17, then 0 and 1. The loop calls next() after each, so
    // it ends on set 2, and 16 further steps lead through 17 back to 0.
    std::string expected[] = {"4a",  "5a",  "6a",  "7a",  "8a",  "9a",  "10a", "11a", "12a",
                              "13a", "14a", "15a", "16a", "17a", "18a", "1a",  "2a"};
    for (const std::string& picture : expected) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(node(200).field("tex"), "res/images/objects/" + picture + ".kvrnt");
        // std::stoi reads the digits behind the prefix and stops at the file extension.
        int background = std::stoi(node(4).field("tex").substr(std::string("res/images/puzzlebg").size()));
        EXPECT_GE(background, 1);
        EXPECT_LE(background, 18);
        next();
    }
    // Set 0 (pictures 1) has its own four places.
    for (int i = 0; i < 18 - 2; ++i)
        next();
    ASSERT_EQ(layer()->getObjectSet(), 0);
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i)
        seen.insert(scriptPoint(node(210 + i).pair("pos")));
    EXPECT_EQ(seen, (std::set<std::string>{"150 200", "500 150", "250 400", "600 350"}));
}

TEST_F(DragGame, TheFourthArrivalApplaudsOnceAndTheVehiclesDriveOn) {
    enter();
    placeAll(); // the last two drops come 0.3 s apart, both vehicles sliding at once
    EXPECT_EQ(count("audio: effect-play snd/dropped.mp3"), 4);
    // All four drops have sounded, but the last vehicle is still sliding. The next button waits
    // for the arrival, not for the drop.
    EXPECT_EQ(node(960).field("visible"), "0");
    run("wait 0.8");
    EXPECT_EQ(tracedWith("audio: effect-play snd/applause").size(), 1u);
    EXPECT_EQ(node(960).field("visible"), "1");
    EXPECT_EQ(node(203).field("visible"), "1");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(node(210 + i).field("visible"), "0");
    // The vehicle placed last has driven the shortest time, so it is the least likely to have
    // reached the left end, where wrapping would make its x jump up.
    tb::Vec2 before = vehicle(3);
    run("wait 3");
    EXPECT_LT(vehicle(3).x, before.x);
    EXPECT_EQ(vehicle(3).y, before.y);
    EXPECT_EQ(tracedWith("audio: effect-play snd/applause").size(), 1u);
    // Each vehicle sounds once when it sets off and again at each wrap, so four is the lower
    // limit.
    EXPECT_GE(tracedWith("audio: effect-play snd/v_").size(), 4u);

    // Next stops every drive and lays out set 4.
    run("tap-tag 960");
    EXPECT_TRUE(traced("log:  >>sGameTuoLayer::menuBackCallback "));
    EXPECT_EQ(layer()->getObjectSet(), 4);
    EXPECT_EQ(node(960).field("visible"), "0");
    EXPECT_EQ(node(200).field("tex"), "res/images/objects/5a.kvrnt");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(node(200 + i).pair("pos"), tb::Vec2(820, 420 - 120 * i));
        EXPECT_EQ(node(200 + i).field("scale"), "0.4,0.4");
        EXPECT_EQ(node(210 + i).field("visible"), "1");
    }
    // A drive left running from the old level would carry the vehicle away from the column during
    // these two seconds.
    run("wait 2");
    EXPECT_EQ(node(200).pair("pos"), tb::Vec2(820, 420));
    EXPECT_EQ(tracedWith("audio: effect-play snd/applause").size(), 1u);
}

// One vehicle to follow: speed is in layout points per second, name is the part of the sound file
// after "v_", and width is the screen's width in points.
struct Drive {
    int set, vehicle, speed;
    const char* name;
    int width;
};

TEST_F(DragGame, PlacedVehiclesCrossFromTheRightEdgeAgainAndAgain) {
    // Set 14's truck has a rise in its record and drives like every other vehicle. At every width
    // the vehicles wrap at x -200 to x 1160 of the layout.
    for (Drive d : {Drive{3, 0, 90, "car", 960}, Drive{14, 1, 70, "truck", 960}, Drive{3, 0, 90, "car", 720},
                    Drive{3, 0, 90, "car", 1280}}) {
        SCOPED_TRACE(d.set);
        SCOPED_TRACE(d.width);
        enter(shapeOptions(d.width));
        for (int s = 3; s < d.set; ++s)
            next();
        dragTo(d.vehicle, outline(d.vehicle));
        run("wait 0.8");
        const std::string tag = std::to_string(d.vehicle);
        const std::string sounds = std::string("audio: effect-play snd/v_") + d.name;
        EXPECT_EQ(tracedWith(sounds).size(), 1u);
        // The wrap limits belong to the layout, so this reads "pos"; a world x would be off by the
        // root's shift on other widths.
        float x = node(200 + d.vehicle).pair("pos").x;
        // From x 600 at speed 90 the first wrap comes after 800 / 90 = 8.9 s, and each later one
        // after 1360 / 90 = 15.1 s. The waits below stop 0.1 s before and 0.1 s after each wrap.
        float first = (x + 200) / d.speed, crossing = 1360.0f / d.speed;
        run("wait " + std::to_string(first - 0.1f));
        EXPECT_TRUE(tracedWith("log: img_tu_" + tag).empty());
        run("wait 0.2");
        auto wrapped = tracedWith("log: img_tu_" + tag + ":");
        ASSERT_EQ(wrapped.size(), 1u);
        // The search starts at index 5 to pass the colon of "log:" and find the one before the
        // number.
        EXPECT_NEAR(std::stof(wrapped[0].substr(wrapped[0].find(':', 5) + 1)), -200, 0.01);
        EXPECT_EQ(tracedWith("log: img_tuo" + tag + ":1160.000000").size(), 1u);
        EXPECT_EQ(tracedWith(sounds).size(), 2u);
        // A tenth of a second after re-entering, a vehicle of speed 90 should be at 1160 - 9 =
        // 1151. The tolerance is 0.05 s of travel, here 4.5 points.
        EXPECT_NEAR(node(200 + d.vehicle).pair("pos").x, 1160 - d.speed * 0.1f, d.speed * 0.05f);
        run("wait " + std::to_string(crossing - 0.2f));
        EXPECT_EQ(tracedWith("log: img_tu_" + tag + ":").size(), 1u);
        run("wait 0.2");
        EXPECT_EQ(tracedWith("log: img_tu_" + tag + ":").size(), 2u);
        EXPECT_EQ(tracedWith(sounds).size(), 3u);
        stop();
    }
}

// A vehicle and the number of sound files its name has, numbered from 1 to count.
struct Sounds {
    int set, vehicle;
    std::string name;
    int count;
};

TEST_F(DragGame, EngineSoundsAreDrawnAmongTheNamesCount) {
    enter();
    // Set 3: car, exca; set 11: blimps only.
    for (Sounds s : {Sounds{3, 0, "car", 6}, Sounds{3, 1, "exca", 24}, Sounds{11, 2, "blimp", 1}}) {
        SCOPED_TRACE(s.name);
        // The sets run in a circle, so this loop reaches any of them. The first two cases share
        // set 3 and the second needs no step.
        while (layer()->getObjectSet() != s.set)
            next();
        const std::string prefix = "audio: effect-play snd/v_" + s.name;
        // The trace keeps the sounds of the whole run, so those from before this case are left out
        // of the count.
        size_t before = tracedWith(prefix).size();
        // With even draws, 300 of them miss one of 24 files less than once in ten thousand tries.
        for (int k = 0; k < 300; ++k)
            layer()->PlayFlySounc(s.vehicle);
        auto played = tracedWith(prefix);
        std::set<int> numbers;
        for (size_t k = before; k < played.size(); ++k)
            numbers.insert(std::stoi(played[k].substr(prefix.size())));
        EXPECT_EQ(played.size() - before, 300u);
        EXPECT_EQ(numbers.size(), size_t(s.count));
        // As many different numbers as files, the lowest 1 and the highest count, leave no gap and
        // no number outside the range.
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), s.count);
    }
    EXPECT_TRUE(traced("log: move sound :snd/v_blimp1.mp3"));
}

TEST_F(DragGame, HomeAndTheBackKeyLeaveOnceWithOneAdRequest) {
    for (const char* leave : {"tap-tag 900", "key back"}) {
        SCOPED_TRACE(leave);
        enter();
        run(leave);
        EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1"), 1);
        // Both ways out must start one scene change and ask for one ad, before the page turn has
        // finished.
        EXPECT_EQ(count("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"), 1);
        run("wait 1");
        EXPECT_TRUE(traced("scene: running LevelLayer"));
        stop();
    }
}

// Inside the screen, which is 540 points high at every width, with half a point of slack on each
// edge for rounding.
bool whole(const ControlBox& b, float width) {
    return b.left >= -0.5f && b.bottom >= -0.5f && b.right <= width + 0.5f && b.top <= 540.5f;
}

// What the child sees of a vehicle or an outline: only the drawn pixels of its picture.
class InkBoxes {
  public:
    ControlBox of(const DumpNode& n) {
        tb::Vec2 centre = n.pair("world"), size = n.pair("size"), scale = n.pair("scale");
        // This is a copy, so moving it to the screen leaves the cached box in content coordinates
        // for the next node with the same picture.
        ControlBox ink = inkOf(n.field("tex"), size);
        ink.tag = n.tag();
        ink.cls = n.field("tex");
        // The offset from the picture's middle is scaled and added to the node's centre. Ink from
        // x 20 in a picture 200 wide, at scale 0.4 and centre 820, starts at 820 + (20 - 100) *
        // 0.4 = 788.
        ink.left = centre.x + (ink.left - size.x / 2) * scale.x;
        ink.right = centre.x + (ink.right - size.x / 2) * scale.x;
        ink.bottom = centre.y + (ink.bottom - size.y / 2) * scale.y;
        ink.top = centre.y + (ink.top - size.y / 2) * scale.y;
        return ink;
    }

  private:
    // The drawn pixels' bounds in content coordinates (y up).
    ControlBox inkOf(const std::string& file, tb::Vec2 size) {
        auto known = ink_.find(file);
        if (known != ink_.end()) return known->second;
        tb::Texture* picture = tb::TextureCache::instance().addImage(file);
        ControlBox box;
        // Left and bottom start at the far edges, so the first drawn pixel pulls them in.
        box.left = size.x;
        box.bottom = size.y;
        for (int y = 0; picture && y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                // The fourth byte of a pixel is its alpha; anything fainter than 16 of 255 counts
                // as not drawn.
                if (picture->pixels()[size_t(y * picture->width() + x) * 4 + 3] < 16) continue;
                // Rows are stored from the top, content coordinates run upwards. Row 0 of a
                // picture 100 high therefore covers 99 to 100.
                float up = float(picture->height() - y);
                box.left = std::min(box.left, float(x));
                box.right = std::max(box.right, float(x + 1));
                box.bottom = std::min(box.bottom, up - 1);
                box.top = std::max(box.top, up);
            }
        return ink_[file] = box;
    }
    std::map<std::string, ControlBox> ink_;
};

TEST_F(DragGame, EveryScreenWidthShowsTheControlsWholeAndApart) {
    InkBoxes ink;
    for (int width : SHAPE_WIDTHS) {
        SCOPED_TRACE(width);
        RunOptions options = shapeOptions(width);
        enter(options);
        // Every set, each in several shuffles.
        for (int level = 0; level < 4 * 18; ++level) {
            // One dump serves all checks of a level, so every box comes from the same moment.
            auto nodes = parseDump(driver().dumpLines());
            std::vector<ControlBox> column, outlines;
            for (int i = 0; i < 4; ++i) {
                column.push_back(ink.of(*findTag(nodes, 200 + i)));
                outlines.push_back(ink.of(*findTag(nodes, 210 + i)));
            }
            std::vector<ControlBox> controls = visibleControls(nodes);
            ASSERT_EQ(controls.size(), 1u); // home
            // The waiting vehicles join the home button, and each pair of these five is then
            // tested once for overlap.
            controls.insert(controls.end(), column.begin(), column.end());
            for (size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(whole(controls[i], width)) << controls[i].describe();
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i].overlaps(controls[j]))
                        << controls[i].describe() << " overlaps " << controls[j].describe();
            }
            // The outlines stand on the four places of their set, whatever the width.
            std::set<std::string> places, seen;
            // The table holds layout coordinates, so it is compared with the outlines' "pos",
            // which no root shift changes.
            for (const DragVehicles::VehiclePath& path : DragVehicles::VEHICLE_PATH[layer()->getObjectSet()])
                places.insert(scriptPoint({float(path.x), float(path.y)}));
            for (int i = 0; i < 4; ++i)
                seen.insert(scriptPoint(findTag(nodes, 210 + i)->pair("pos")));
            EXPECT_EQ(seen, places);
            // Those places reach beyond a screen of 854 points or less: the place at x 150 lies 30..97
            // points from the left edge there, and the column comes within reach of the places at x 600.
            for (const ControlBox& o : width > 854 ? outlines : std::vector<ControlBox>{}) {
                EXPECT_TRUE(whole(o, width)) << o.describe();
                for (const ControlBox& c : controls)
                    EXPECT_FALSE(o.overlaps(c)) << o.describe() << " overlaps " << c.describe();
            }
            // Three reshuffles, then the next set: each of the 18 sets is seen in four deals, and
            // after 72 levels the game is back at set 3.
            if (level % 4 == 3)
                next();
            else
                layer()->initLevel();
        }
        // The next button of a finished level.
        placeAll();
        run("wait 0.8");
        std::vector<ControlBox> buttons = visibleControls(parseDump(driver().dumpLines()));
        // Finishing the level adds the next button to the home button; both must fit on the screen
        // without touching.
        ASSERT_EQ(buttons.size(), 2u);
        for (const ControlBox& b : buttons)
            EXPECT_TRUE(whole(b, width)) << b.describe();
        EXPECT_FALSE(buttons[0].overlaps(buttons[1]));
        stop();
    }
}

} // namespace
