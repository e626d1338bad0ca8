// The jigsaw driven from the main menu with drags, taps, keys and time.
#include "engine/gfx/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/jigsaw/GamePintu.h"
#include "state/GameData.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/ScreenShape.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using tb::Vec2;

// Formats one or two numbers into a resource path. snprintf cuts text beyond the 96-byte buffer
// instead of running past its end. A pattern with a single %i ignores k, as C allows surplus
// arguments: "res/tupian1/pp_%i_1.png" with n = 3 gives res/tupian1/pp_3_1.png.
std::string format(const char* pattern, int n, int k = 0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, n, k);
    return text;
}

// An on-screen rectangle.
class Jigsaw : public DriverFixture {
  protected:
    // From the menu into picture 1, the page turn over.
    void enter(RunOptions options = {}) {
        // The seed replaces the one in the caller's options. Everything else in them, such as the
        // width chosen by the width test, is kept.
        options.seed = 11;
        // A failed ASSERT leaves enter() but not the test that called it, so the test's later
        // lines still run.
        ASSERT_TRUE(start(options));
        run("tap-tag 6\nwait 1");
        ASSERT_NE(layer(), nullptr);
    }
    GamePintu* layer() { return runningLayer<GamePintu>(); }
    // The thirteen sprites in drawing order: six outlines, six pieces, the finished picture.
    std::vector<DumpNode> sprites() { return findClass(nodes(), "PictureSprite"); }
    // The helpers find sprites by drawing order alone, so a new PictureSprite or a changed z order
    // shifts every index. Each call returns a copy of the node as it is at that moment; a stored
    // DumpNode does not follow the sprite. at() throws when fewer sprites are found.
    DumpNode outline(int i) { return sprites().at(i); }
    // The six outlines come first, so piece(2) is sprite 8.
    DumpNode piece(int i) { return sprites().at(6 + i); }
    DumpNode whole() { return sprites().at(12); }
    // An absent tag gives a default node, so that an empty optional is not dereferenced.
    DumpNode tagged(int tag) { return findTag(nodes(), tag).value_or(DumpNode{}); }
    // The texture is what tells a burst of stars from the snow, as both are ParticleSystem nodes.
    std::vector<DumpNode> particles(const std::string& texture) {
        std::vector<DumpNode> out;
        for (const DumpNode& n : findClass(nodes(), "ParticleSystem"))
            if (n.field("tex") == texture) out.push_back(n);
        return out;
    }

    // Where a piece covers its outline: the middle of the outline's 1.5-times rectangle below its
    // top-left corner.
    Vec2 outlineCentre(int i) {
        // The outline is anchored at its top-left corner and drawn at 1.5 times its size, so its
        // centre lies 0.75 of the unscaled size to the right and below. Outline 0 of picture 1 is
        // 101x117 at (135, 450), which gives (210.75, 362.25).
        DumpNode o = outline(i);
        Vec2 corner = o.pair("pos"), size = o.pair("size");
        return {corner.x + size.x * 0.75f, corner.y - size.y * 0.75f};
    }
    void drag(Vec2 from, Vec2 to, double seconds = 0.3) {
        run("drag " + scriptPoint(from) + " " + scriptPoint(to) + " " + std::to_string(seconds));
    }
    // The start is read from the dump, so this works from wherever the piece rests. The wait has
    // to outlast the 0.8 s glide, because a piece counts as placed for the finished picture when
    // it arrives, not when it is dropped.
    void place(int i) {
        drag(piece(i).pair("pos"), outlineCentre(i));
        run("wait 0.9");
    }
    // Four of the six pieces are in play. The wait inside the last place() also covers the arrival
    // that shows the finished picture, so callers can check or tap the next button at once.
    void completePicture() {
        for (int i = 0; i < 4; ++i)
            place(i);
    }
    // Reads the shared game data and not the layer, so it also works after a restart, when no
    // jigsaw is running.
    int round() { return GameData::sharedGameData()->getCurrround(); }
};

TEST_F(Jigsaw, PictureOneLaysOutItsOutlinesTrayAndButtons) {
    enter();
    const Vec2 corners[4] = {{135, 450}, {223.5f, 450}, {154.5f, 309}, {223.5f, 330}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        DumpNode o = outline(i);
        EXPECT_EQ(o.pair("pos"), corners[i]);
        EXPECT_EQ(o.field("anchor"), "0,1");
        EXPECT_EQ(o.field("scale"), "1.5,1.5");
        EXPECT_EQ(o.field("z"), std::to_string(i + 1));
        EXPECT_EQ(o.field("tex"), format("res/tupian3/pp_bg_1_%i.png", i + 1));
        EXPECT_EQ(o.field("visible"), "1");

        DumpNode p = piece(i);
        // The pieces stand one to a slot of 108 pixels, centred in it: y is 54, 162, 270 and 378.
        EXPECT_EQ(p.pair("pos"), Vec2(768, 54 + 108 * i));
        EXPECT_EQ(p.field("anchor"), "0.5,0.5");
        // z runs 10, 12, 14, 16: above the outlines at 1 to 4, below the buttons at 110 and the
        // finished picture at 200.
        EXPECT_EQ(p.field("z"), std::to_string(10 + 2 * i));
        EXPECT_EQ(p.field("tex"), format("res/tupian2/pp_drag_1_%i.png", i + 1));
        EXPECT_EQ(p.pair("size"), o.pair("size"));
        // A slot's height, or the tray's 144 pixels less 80 when that is smaller.
        Vec2 size = p.pair("size");
        // Piece 0 is 101x117, so the width decides: 64 / 101 = 0.634 is less than 108 / 117 =
        // 0.923. The dump rounds scales to two decimals, an error of up to 0.005, which the
        // tolerance has to let through.
        EXPECT_NEAR(p.pair("scale").x, std::min(108 / size.y, 64 / size.x), 0.006);
    }
    for (int i = 4; i < 6; ++i) {
        EXPECT_EQ(outline(i).field("visible"), "0");
        EXPECT_EQ(piece(i).field("visible"), "0");
        EXPECT_EQ(piece(i).field("size"), "0x0"); // never given a picture
    }
    // The finished picture shares its corner, anchor and scale with outline 0, so it appears
    // exactly where the pieces were put together.
    EXPECT_EQ(whole().pair("pos"), Vec2(135, 450));
    EXPECT_EQ(whole().field("anchor"), "0,1");
    EXPECT_EQ(whole().field("scale"), "1.5,1.5");
    EXPECT_EQ(whole().field("z"), "200");
    EXPECT_EQ(whole().field("visible"), "0");
    EXPECT_EQ(whole().field("tex"), "res/tupian1/pp_1_1.png");

    // The class name is matched whole: the thirteen PictureSprite nodes are not among these two.
    auto pictures = findClass(nodes(), "Sprite");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].field("tex"), "ui/bg.jpg");
    EXPECT_EQ(pictures[0].pair("pos"), Vec2(480, 270));
    EXPECT_EQ(pictures[1].field("tex"), "ui/polka.png");
    EXPECT_EQ(pictures[1].pair("pos"), Vec2(768, 270));

    EXPECT_EQ(tagged(100).pair("pos"), Vec2(768, 270));
    EXPECT_EQ(tagged(100).field("visible"), "0");
    EXPECT_EQ(tagged(100).field("tex"), "ui/btn_next_up.png");
    EXPECT_EQ(tagged(101).pair("pos"), Vec2(60, 480));
    EXPECT_EQ(tagged(101).field("flip"), "1");
    EXPECT_EQ(tagged(101).field("tex"), "comm/menu_down1.kvrnt");
    EXPECT_EQ(tagged(102).pair("pos"), Vec2(900, 480));
    EXPECT_EQ(tagged(102).field("tex"), "comm/musicOn.kvrnt");
    for (int tag : {100, 101, 102})
        EXPECT_EQ(tagged(tag).field("z"), "110");

    // One request is made for each picture shown; the test that cycles through the pictures counts
    // them on.
    EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1001"), 1);
    EXPECT_TRUE(traced("audio: music-play snd/bg1.mp3 loop=1"));
}

TEST_F(Jigsaw, PiecesAndTheNextButtonWobbleTwentyDegreesEachWay) {
    enter();
    // Both start at 0, so a piece that stood still or swung to one side only would fail the checks
    // at the end.
    float low = 0, high = 0;
    // 170 steps of 0.0167 s watch about 2.8 s of the wobble. A step can fall just beside the
    // turning point, hence the half degree of tolerance.
    for (int frame = 0; frame < 170; ++frame) {
        run("wait 0.0167");
        for (int i = 0; i < 4; ++i) {
            float rot = std::stof(piece(i).field("rot"));
            low = std::min(low, rot);
            high = std::max(high, rot);
        }
        // The next button is still hidden here, yet it turns in step with the pieces; the
        // rotations are compared as text, so they must agree frame by frame.
        EXPECT_EQ(tagged(100).field("rot"), piece(0).field("rot"));
    }
    EXPECT_NEAR(low, -20, 0.5);
    EXPECT_NEAR(high, 20, 0.5);
}

TEST_F(Jigsaw, ACorrectDropGlidesOntoTheOutlineWithStarsAndAChime) {
    enter();
    // The finger goes down on the centre of piece 0 in its tray slot. Once it has moved, the piece
    // is centred on the finger, at board size, half transparent and upright.
    run("wait 0.5\ndown 768 54\nwait 0.1\nmove 400 300\nwait 0.1");
    DumpNode held = piece(0);
    EXPECT_EQ(held.pair("pos"), Vec2(400, 300));
    EXPECT_EQ(held.field("scale"), "1.5,1.5");
    EXPECT_EQ(held.field("opacity"), "180");
    EXPECT_EQ(held.field("rot"), "0");
    EXPECT_EQ(tracedWith("log: sprite began... x = ").size(), 1u);

    // The drop is a little off the outline's centre, (210.75, 362.25). The chime and the stars
    // come at the drop, with the stars at the finger, before the piece has glided into place.
    run("move 210 360\nup 210 360");
    EXPECT_EQ(count("audio: effect-play snd/sound_right_1.mp3"), 1);
    auto stars = particles("res/stars.kvrnt");
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].pair("pos"), Vec2(210, 360));
    EXPECT_EQ(stars[0].field("z"), "110");
    EXPECT_EQ(piece(0).field("opacity"), "255");
    run("wait 0.4");
    Vec2 halfway = piece(0).pair("pos");
    // The whole glide in x is from 210 to 210.75, so halfway there is just a fraction of a pixel
    // to see.
    EXPECT_GT(halfway.x, 210);
    run("wait 0.4");
    EXPECT_EQ(piece(0).pair("pos"), outlineCentre(0));
    EXPECT_EQ(piece(0).field("scale"), "1.5,1.5");
    EXPECT_EQ(outline(0).field("visible"), "1");

    // A placed piece takes the touch and does nothing.
    drag(outlineCentre(0), {600, 300});
    run("wait 1");
    EXPECT_EQ(piece(0).pair("pos"), outlineCentre(0));
    // The second log line shows that the placed piece did receive the touch; the unchanged
    // position and sound count show that nothing followed from it.
    EXPECT_EQ(tracedWith("log: sprite began... x = ").size(), 2u);
    EXPECT_EQ(count("audio: effect-play snd/sound_right_1.mp3"), 1);
    EXPECT_EQ(layer()->getDragged(), nullptr);
}

// The piece's own outline decides, by its full rectangle: transparent corners count, and another
// outline lying on top does not get in the way. The drops run on one board in this order, so piece
// 0 and later piece 3 meet pieces already placed, and piece 0 is tried again after a refused drop.
TEST_F(Jigsaw, OnlyTheFingerOverThePiecesOwnOutlineCounts) {
    enter();
    struct Drop {
        int piece;
        Vec2 finger;
        bool placed;
        const char* where;
    };
    // Outline 0 covers x 135..286.5, y 274.5..450; outline 1 x 223.5..423, y 283.5..450; outline 3
    // x 223.5..423, y 160.5..330; outline 2 x 154.5..304.5, y 160.5..309.
    const Drop drops[] = {
        {1, {250, 400}, true, "where outline 0 lies over outline 1"},
        {0, {350, 440}, false, "over outline 1 only"},
        {0, {136, 449}, true, "in the transparent corner of outline 0"},
        {2, {600, 300}, false, "on the empty board"},
        {2, {323, 245}, false, "over outline 3 only"},
        {3, {323, 245}, true, "over outline 3"},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.where);
        // The trace keeps growing over the drops, so each one is measured against the count just
        // before it.
        const int sounds = count("audio: effect-play snd/sound_right_1.mp3");
        drag(piece(d.piece).pair("pos"), d.finger);
        // Long enough for either glide, onto the outline or back to the tray, to end before the
        // position is read.
        run("wait 1");
        EXPECT_EQ(count("audio: effect-play snd/sound_right_1.mp3"), sounds + (d.placed ? 1 : 0));
        EXPECT_EQ(piece(d.piece).pair("pos"),
                  d.placed ? outlineCentre(d.piece) : Vec2(768, 54 + 108 * d.piece));
        if (!d.placed) {
            EXPECT_LT(piece(d.piece).pair("scale").x, 1); // back at its tray scale
        }
    }
}

TEST_F(Jigsaw, ATapWithoutMovingIsAWrongDropAndEndsTheWobble) {
    enter();
    run("wait 0.5");
    const std::string trayScale = piece(1).field("scale");
    // Makes sure the piece was turned before the tap, or the zero below would prove nothing.
    EXPECT_NE(piece(1).field("rot"), "0");
    // Slot 1 is at y = 54 + 108 = 162. The finger lifts over the tray, outside every outline, so
    // the drop is refused.
    run("tap 768 162");
    EXPECT_EQ(count("audio: effect-play snd/sound_right_1.mp3"), 0);
    EXPECT_EQ(piece(1).field("rot"), "0");
    run("wait 2");
    EXPECT_EQ(piece(1).pair("pos"), Vec2(768, 162));
    EXPECT_EQ(piece(1).field("scale"), trayScale);
    EXPECT_EQ(piece(1).field("rot"), "0");
    EXPECT_EQ(piece(1).field("opacity"), "255");
    EXPECT_NE(piece(0).field("rot"), "0"); // the others go on wobbling
    // A piece that has stopped wobbling can still be placed.
    place(1);
    EXPECT_EQ(piece(1).pair("pos"), outlineCentre(1));
}

TEST_F(Jigsaw, APieceCaughtInFlightStopsWhereItIsAndCanBeDraggedOn) {
    enter();
    drag({768, 54}, {500, 300});
    // The wait ends a little past the middle of the 0.8 s flight home, so the piece is strictly
    // between the drop point and the tray.
    run("wait 0.45");
    const DumpNode flying = piece(0);
    const Vec2 caught = flying.pair("pos");
    EXPECT_GT(caught.x, 500);
    EXPECT_LT(caught.x, 768);
    // The finger rests for 0.5 s, longer than what was left of the flight, so a glide that went on
    // underneath would show as a changed position.
    run("down " + scriptPoint(caught) + "\nwait 0.5");
    EXPECT_EQ(piece(0).pair("pos"), caught);
    // The scale is frozen partway along with the position; it does not jump to the board scale
    // while the finger rests.
    EXPECT_EQ(piece(0).field("scale"), flying.field("scale"));
    EXPECT_EQ(piece(0).field("opacity"), "180");
    run("move " + scriptPoint(outlineCentre(0)) + "\nup " + scriptPoint(outlineCentre(0)) + "\nwait 0.9");
    EXPECT_EQ(piece(0).pair("pos"), outlineCentre(0));
    EXPECT_EQ(count("audio: effect-play snd/sound_right_1.mp3"), 1);
}

TEST_F(Jigsaw, ALostTouchSendsTheHeldPieceBack) {
    enter();
    const std::string trayScale = piece(1).field("scale");
    // (300, 300) lies inside outline 1, where lifting the finger would place piece 1. The cancel
    // must send it back all the same.
    run("down 768 162\nmove 300 300\ncancel\nwait 1");
    EXPECT_EQ(piece(1).pair("pos"), Vec2(768, 162));
    EXPECT_EQ(piece(1).field("opacity"), "255");
    EXPECT_EQ(piece(1).field("scale"), trayScale);
    EXPECT_EQ(layer()->getDragged(), nullptr);
}

TEST_F(Jigsaw, TheLastArrivalCompletesThePictureOnceEvenForDropsCloseTogether) {
    enter();
    place(0);
    place(1);
    // The last two drops 0.3 s apart: each glide takes 0.8 s.
    drag(piece(2).pair("pos"), outlineCentre(2), 0.05);
    run("wait 0.25");
    drag(piece(3).pair("pos"), outlineCentre(3), 0.05);
    run("wait 0.5"); // piece 2 has arrived, piece 3 is still on its way
    EXPECT_EQ(whole().field("visible"), "0");
    EXPECT_EQ(tagged(100).field("visible"), "0");
    // Piece 3 was dropped 0.3 s after piece 2, so it lands 1.1 s after that drop, which is where
    // this wait ends.
    run("wait 0.3");
    EXPECT_EQ(whole().field("visible"), "1");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outline(i).field("visible"), "0");
        EXPECT_EQ(piece(i).field("visible"), "0");
    }
    EXPECT_EQ(tagged(100).field("visible"), "1");
    EXPECT_EQ(tagged(100).pair("pos"), Vec2(768, 270));
    // Further time must not complete the picture again: the counter stays at 1 and there is a
    // single round of applause.
    run("wait 3");
    EXPECT_EQ(round(), 1);
    auto applause = tracedWith("audio: effect-play snd/applause");
    ASSERT_EQ(applause.size(), 1u);
    // Which of the four sounds is played is left open; the test asks for any one of them.
    EXPECT_TRUE(applause[0] == "audio: effect-play snd/applause1.mp3" ||
                applause[0] == "audio: effect-play snd/applause2.mp3" ||
                applause[0] == "audio: effect-play snd/applause3.mp3" ||
                applause[0] == "audio: effect-play snd/applause4.mp3")
        << applause[0];
    auto snow = particles("ui/snow.png");
    ASSERT_EQ(snow.size(), 1u);
    EXPECT_EQ(snow[0].field("z"), "999");
    EXPECT_EQ(snow[0].pair("pos"), Vec2(480, 510)); // 40 below the snow's place above the screen

    ASSERT_TRUE(restart()); // the counter was flushed
    EXPECT_EQ(round(), 1);
}

TEST_F(Jigsaw, SnowFallsFastAndBrieflyInSlightlyBlueGrey) {
    enter();
    completePicture();
    // The parameters are read from the live node, found by its z of 999. dynamic_cast gives null
    // for a node of another type, which the assertion below catches.
    tb::ParticleSystem* snow = nullptr;
    for (tb::Node* child : layer()->getChildren())
        if (child->getLocalZOrder() == 999) snow = dynamic_cast<tb::ParticleSystem*>(child);
    ASSERT_NE(snow, nullptr);
    EXPECT_FLOAT_EQ(snow->getLife(), 3);
    EXPECT_FLOAT_EQ(snow->getLifeVar(), 1);
    EXPECT_EQ(snow->getGravity(), Vec2(0, -10));
    EXPECT_FLOAT_EQ(snow->getSpeed(), 130);
    EXPECT_FLOAT_EQ(snow->getSpeedVar(), 30);
    EXPECT_FLOAT_EQ(snow->getStartColor().r, 0.9f);
    EXPECT_FLOAT_EQ(snow->getStartColor().g, 0.9f);
    EXPECT_FLOAT_EQ(snow->getStartColor().b, 0.9f);
    EXPECT_FLOAT_EQ(snow->getStartColor().a, 1);
    EXPECT_FLOAT_EQ(snow->getStartColorVar().b, 0.1f);
    // With a mean life of 3 s, emitting a third of the total each second keeps about the full
    // number of flakes in the air.
    EXPECT_FLOAT_EQ(snow->getEmissionRate(), snow->getTotalParticles() / 3.0f);
    EXPECT_FLOAT_EQ(snow->getDuration(), 5);
    EXPECT_TRUE(snow->isAutoRemoveOnFinish());
    // The next picture leaves the snow and the last burst to finish on their own.
    run("tap-tag 100");
    EXPECT_EQ(particles("ui/snow.png").size(), 1u);
    EXPECT_FALSE(particles("res/stars.kvrnt").empty());
    run("wait 9.1"); // 5 s of snow, then flakes of up to 4 s run out
    EXPECT_TRUE(findClass(nodes(), "ParticleSystem").empty());
}

TEST_F(Jigsaw, TheSavedCounterStopsAt29) {
    enter();
    // The first picture takes the counter from 28 to 29 and the second must leave it there, in
    // memory and after the restart.
    GameData::sharedGameData()->setCurrround(28);
    completePicture();
    EXPECT_EQ(round(), 29);
    run("tap-tag 100");
    completePicture();
    EXPECT_EQ(round(), 29);
    ASSERT_TRUE(restart());
    EXPECT_EQ(round(), 29);
}

TEST_F(Jigsaw, TheNextButtonCyclesThroughPicturesOneToTen) {
    enter();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // The layer counts pictures from 0 while the resource names count from 1, so picture n has
        // index n - 1.
        EXPECT_EQ(layer()->getPictureIndex(), n - 1);
        EXPECT_EQ(tagged(100).field("visible"), "0");
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(piece(k - 1).field("tex"), format("res/tupian2/pp_drag_%i_%i.png", n, k));
            EXPECT_EQ(outline(k - 1).field("tex"), format("res/tupian3/pp_bg_%i_%i.png", n, k));
            // The last picture's completion hid the pieces and left them on the board; the next
            // button must show them and return them to their slots.
            EXPECT_EQ(piece(k - 1).field("visible"), "1");
            EXPECT_EQ(piece(k - 1).pair("pos"), Vec2(768, 54 + 108 * (k - 1)));
        }
        EXPECT_EQ(whole().field("tex"), format("res/tupian1/pp_%i_1.png", n));
        EXPECT_EQ(whole().pair("pos"), outline(0).pair("pos"));
        completePicture();
        EXPECT_EQ(whole().field("visible"), "1");
        run("tap-tag 100");
    }
    EXPECT_EQ(layer()->getPictureIndex(), 0);
    EXPECT_EQ(piece(0).field("tex"), "res/tupian2/pp_drag_1_1.png");
    // Ten pictures and then picture 1 again make eleven requests, against ten rounds of applause
    // and ten steps of the counter.
    EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1001"), 11);
    EXPECT_EQ(tracedWith("audio: effect-play snd/applause").size(), 10u);
    EXPECT_EQ(round(), 10);
}

TEST_F(Jigsaw, TheMusicButtonFollowsAndFlipsTheSavedSwitch) {
    // The music has to be switched off on the menu before the jigsaw opens, so enter() cannot be
    // used here.
    ASSERT_TRUE(start());
    run("tap-tag 102\ntap-tag 6\nwait 1"); // music off on the menu
    EXPECT_EQ(tagged(102).field("tex"), "comm/musicOff.kvrnt");
    EXPECT_FALSE(traced("audio: music-play snd/bg1.mp3 loop=1"));
    run("tap-tag 102");
    EXPECT_EQ(tagged(102).field("tex"), "comm/musicOn.kvrnt");
    EXPECT_EQ(count("audio: music-play snd/bg1.mp3 loop=1"), 1);
    EXPECT_TRUE(GameData::sharedGameData()->getBackGroundMusic());
    // Music may have been stopped earlier in the run, so only the increase is checked.
    const int stops = count("audio: music-stop");
    run("tap-tag 102");
    EXPECT_EQ(tagged(102).field("tex"), "comm/musicOff.kvrnt");
    EXPECT_EQ(count("audio: music-stop"), stops + 1);
    ASSERT_TRUE(restart());
    EXPECT_FALSE(GameData::sharedGameData()->getBackGroundMusic());
}

TEST_F(Jigsaw, HomeAndTheBackKeyLeaveOnceWithOneAdRequest) {
    for (const char* leave : {"tap-tag 101", "key back"}) {
        SCOPED_TRACE(leave);
        enter();
        run(leave);
        run("wait 1");
        // The whole line is compared. A match on the beginning would also count the 1001 request
        // made on entering.
        EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1"), 1);
        EXPECT_EQ(count("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"), 1);
        EXPECT_TRUE(traced("scene: running LevelLayer"));
        // Ends the run so that the second way out starts from the menu with its own trace; the
        // counts of 1 depend on that.
        stop();
    }
}

// Every visible width from 4:3 to tall phones, for every picture in play: the buttons and the pieces
// in the tray whole on screen and apart, the tray, the outlines and the finished picture whole on
// screen, the outlines clear of the tray and the finished picture (which holds every visible pixel of
// the outlines) clear of the tray and the buttons.
TEST_F(Jigsaw, EveryPictureFitsEveryVisibleWidth) {
    auto box = [](const ControlBox& c) { return Box{c.left, c.bottom, c.right, c.top}; };
    // Works out the drawn rectangle from the top-left anchor and the 1.5 scale, which also serves
    // for the finished picture while it is hidden. Outline 0 of picture 1, 101x117 at (135, 450),
    // gives left 135, bottom 274.5, right 286.5, top 450.
    auto fromTopLeft = [](const DumpNode& n) {
        Vec2 p = n.pair("pos"), s = n.pair("size");
        return Box{p.x, p.y - s.y * 1.5f, p.x + s.x * 1.5f, p.y};
    };
    for (int width : SHAPE_WIDTHS) {
        SCOPED_TRACE(width);
        RunOptions options = shapeOptions(width);
        enter(options);
        const float w = float(width), h = 540;
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            const std::vector<DumpNode> all = nodes();
            // The two buttons go in first and the tray's pieces after them; the check against the
            // finished picture below relies on indices 0 and 1 being the buttons.
            std::vector<ControlBox> controls = visibleControls(all, {"Button"});
            ASSERT_EQ(controls.size(), 2u); // home and music; the next button shows over an empty tray
            for (const ControlBox& piece : visibleControls(all, {"PictureSprite"}))
                if (piece.left >= w / 2) controls.push_back(piece); // the pieces in the tray
            ASSERT_EQ(controls.size(), 6u);
            for (size_t a = 0; a < controls.size(); ++a) {
                EXPECT_TRUE(box(controls[a]).inside(w, h)) << controls[a].describe();
                for (size_t b = a + 1; b < controls.size(); ++b)
                    EXPECT_FALSE(controls[a].overlaps(controls[b]))
                        << controls[a].describe() << " overlaps " << controls[b].describe();
            }
            // The first plain sprite is the background and the second is the tray.
            const Box tray = box(visibleControls(all, {"Sprite"}).at(1));
            const Box picture = fromTopLeft(whole());
            EXPECT_TRUE(tray.inside(w, h));
            EXPECT_TRUE(picture.inside(w, h));
            EXPECT_FALSE(picture.overlaps(tray));
            for (int c = 0; c < 2; ++c)
                EXPECT_FALSE(picture.overlaps(box(controls[c]))) << controls[c].describe();
            for (int i = 0; i < 4; ++i) {
                const Box shape = fromTopLeft(outline(i));
                EXPECT_TRUE(shape.inside(w, h)) << i;
                EXPECT_FALSE(shape.overlaps(tray)) << i;
            }

            // With the tray empty, the next button joins home and music, so the spacing of the
            // buttons is checked again with three.
            completePicture();
            std::vector<ControlBox> buttons = visibleControls(nodes(), {"Button"});
            ASSERT_EQ(buttons.size(), 3u);
            for (size_t a = 0; a < buttons.size(); ++a) {
                EXPECT_TRUE(box(buttons[a]).inside(w, h)) << buttons[a].describe();
                for (size_t b = a + 1; b < buttons.size(); ++b)
                    EXPECT_FALSE(buttons[a].overlaps(buttons[b]));
            }
            run("tap-tag 100");
        }
        stop();
    }
}

} // namespace
