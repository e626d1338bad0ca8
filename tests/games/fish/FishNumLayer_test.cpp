// The fish counting game driven from the main menu with taps, keys and time, read from the trace and
// the node dump.
#include "engine/scene/Director.h"
#include "games/fish/FishNumLayer.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/ScreenShape.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// AD is a prefix of both LEFT and ENTERED, which differ only in the number at the end. These lines
// must be matched whole: a search by prefix would count an entry or a leave as an ad.
constexpr const char* AD = "host: com/korvanti/tambre/PellowActivity.info (I)V 1";
constexpr const char* LEFT = "host: com/korvanti/tambre/PellowActivity.info (I)V 1002";
constexpr const char* ENTERED = "host: com/korvanti/tambre/PellowActivity.info (I)V 1001";
constexpr const char* SPRAY = "audio: effect-play raw/zh/penshui.mp3";
constexpr const char* WRONG = "audio: effect-play raw/zh/wrong.mp3";

// Drives one run of the game at a time. The helpers store nothing: the layer, sprites and round
// numbers are looked up at each call, so they follow the game into a new round or a second visit.
// A value needed from before a tap or a wait has to be copied first.
class Fish : public DriverFixture {
  protected:
    // A fresh run, as a new process (the elephant count back at 0), from the menu into the first round,
    // after the page turn.
    void enter(RunOptions options = {}) {
        // Rounds are drawn at random, so a fixed seed is used unless the caller brings one. Tests
        // still read the drawn count from the layer and don't rely on what this seed gives.
        if (!options.seed) options.seed = 7;
        // A failed ASSERT returns from the function it stands in, which is why the helpers using
        // it must return void.
        ASSERT_TRUE(start(options));
        run("tap-tag 9\nwait 1");
        ASSERT_NE(layer(), nullptr);
    }
    FishNumLayer* layer() { return runningLayer<FishNumLayer>(); }
    // The ten animals, then the elephant.
    std::vector<DumpNode> sprites() { return findClass(nodes(), "Sprite"); }
    std::vector<DumpNode> animals() {
        auto all = sprites();
        // The min keeps resize from padding a shorter list with empty nodes.
        all.resize(std::min<size_t>(all.size(), 10));
        return all;
    }
    // New rounds, as the code starts them, until the count is n.
    void roundOf(int n) {
        // JumpOver is called directly, so no jumps are played and no time passes. Nothing happens
        // if the count is already n. The limit of 1000 turns a count that never comes up into a
        // failed assertion, not an endless loop.
        for (int i = 0; i < 1000 && layer()->getFishNum() != n; ++i)
            layer()->JumpOver();
        ASSERT_EQ(layer()->getFishNum(), n);
    }
    // Bucket tags are 610 to 612 for positions 0 to 2. The wrong one is the next position,
    // wrapping round: with the right bucket at 2, (2 + 1) % 3 is 0, so tag 610 is tapped.
    int rightTag() { return 610 + layer()->getRightTong(); }
    int wrongTag() { return 610 + (layer()->getRightTong() + 1) % 3; }
    void tapTag(int tag) { run("tap-tag " + std::to_string(tag)); }
    void wait(double seconds) { run("wait " + std::to_string(seconds)); }
    // Taps the right bucket and waits for the last jump to end.
    void playRound() {
        // Read before the tap, since the end of the round draws a new count. Three animals take
        // 1.0 + 3 * 1.5 = 5.5 s, and the extra 0.05 s carries the wait just into the next round.
        int n = layer()->getFishNum();
        tapTag(rightTag());
        wait(1.0 + n * 1.5 + 0.05);
    }
    // The upright rectangle a node covers, taking its world position as the centre. A quarter turn
    // either way swaps the sides: 100 by 40 at -90 covers 40 by 100. Other angles are measured as
    // if unturned, so this suits animals at rest, not in flight. Only the node's own scale counts,
    // not its parents'.
    static Box box(const DumpNode& n) {
        tb::Vec2 world = n.pair("world"), size = n.pair("size"), scale = n.pair("scale");
        float w = size.x * scale.x, h = size.y * scale.y;
        if (std::abs(std::abs(std::stof(n.field("rot"))) - 90) < 1) std::swap(w, h);
        return {world.x - w / 2, world.y - h / 2, world.x + w / 2, world.y + h / 2};
    }
};

TEST_F(Fish, EnteringBuildsTheBeachAndTheFirstRound) {
    enter();
    EXPECT_TRUE(traced("log: FishNumLayer init"));
    EXPECT_TRUE(traced(ENTERED));
    EXPECT_TRUE(traced("audio: music-play raw/fishbg1.mp3 loop=1"));
    EXPECT_EQ(count(SPRAY), 1); // the first round's elephant
    EXPECT_EQ(node(2).field("tex"), "fish/beach_bg3.jpg");
    for (int tag : {630, 632, 650}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(node(tag).field("visible"), "0");
    }
    EXPECT_EQ(node(630).field("tex"), "fish/musicOn.kvrnt");
    EXPECT_EQ(node(650).field("scale"), "0.01,0.01");
    EXPECT_EQ(node(620).field("visible"), "0"); // no count before the first right answer
    auto homes = findClass(nodes(), "Button");
    // The dump can hold several Buttons, so depth 2 singles out the one meant here before its tag
    // and place are checked.
    auto codeHome = std::find_if(homes.begin(), homes.end(), [](const DumpNode& n) { return n.depth == 2; });
    ASSERT_NE(codeHome, homes.end());
    EXPECT_EQ(codeHome->tag(), 631);
    EXPECT_EQ(codeHome->field("pos"), "60,480");
    EXPECT_EQ(codeHome->field("z"), "110");
    EXPECT_EQ(codeHome->field("flip"), "1");
    EXPECT_EQ(codeHome->field("tex"), "comm/menu_down1.kvrnt");

    // The elephant stands on its hidden marker, above the layout.
    auto all = sprites();
    // Fatal on purpose: the lines below index up to 10, which is valid only with all eleven
    // sprites there.
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[10].field("world"), node(650).field("world"));
    EXPECT_EQ(all[10].field("z"), "5");
    // Animals past the count are still the hidden starting dolphins, stacked at x 100.
    int n = layer()->getFishNum();
    // Starts at the drawn count, because the first n sprites already carry this round's animal.
    // With a count of 7, sprites 7 to 9 are checked, at y 380, 420 and 460.
    for (int i = n; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].field("visible"), "0");
        EXPECT_EQ(all[i].field("tex"), "dolphin1.png");
        EXPECT_EQ(all[i].pair("pos").x, 100);
        EXPECT_EQ(all[i].pair("pos").y, 100 + 40 * i);
    }
}

TEST_F(Fish, MusicOffOnTheMenuKeepsTheGameSilent) {
    // Doesn't use enter(), which goes straight into the game: the music has to be switched off on
    // the menu before the game is opened.
    ASSERT_TRUE(start());
    run("tap-tag 102\ntap-tag 9\nwait 1");
    EXPECT_FALSE(traced("audio: music-play raw/fishbg1.mp3 loop=1"));
    EXPECT_EQ(node(630).field("tex"), "fish/musicOff.kvrnt");
}

TEST_F(Fish, TheCountOneSharkHangsRightOfTheMiddleTurnedDown) {
    enter();
    roundOf(1);
    // The rope's middle is at (556, 420) on a 960-point screen; its picture is 800 wide.
    EXPECT_EQ(node(605).field("world"), "556,420");
    EXPECT_EQ(node(605).field("tex"), "fish/rope1.kvrnt");
    DumpNode shark = animals()[0];
    // The rope's middle is 400 on its own 800-wide picture, so 425 lies 25 to the right: 556 + 25
    // = 581. Downwards, 420 - 81 = 339.
    EXPECT_EQ(shark.field("world"), "581,339"); // x 425 on the rope, 80 + 1 below it
    EXPECT_EQ(shark.field("rot"), "-90");
    EXPECT_EQ(shark.field("visible"), "1");
    EXPECT_EQ(shark.field("scale"), "1,1");
    EXPECT_TRUE(shark.field("tex").starts_with("shark")) << shark.field("tex");
}

TEST_F(Fish, EveryCountHangsByItsRowWithUprightAnimalsOnlyForFourAndFive) {
    enter();
    const char* stems[10] = {"shark",  "whale",   "dolphin", "octopus",       "sea_horse",
                             "turtle", "lobster", "crab",    "tropical_fish", "little_fish"};
    struct Row {
        int count;
        std::vector<std::pair<float, float>> first; // world positions of the first animals
    };
    // x = 556 + (rope x - 400); y = 420 - 60 - 20 (odd index, or up to three) + the row's offset.
    const std::vector<Row> rows = {
        {2, {{481, 330}, {686, 330}}},
        {3, {{416, 340}, {586, 340}, {775, 340}}},
        {4, {{371, 370}, {511, 350}, {646, 370}, {796, 350}}},
        {10, {{286, 380}, {346, 360}, {411, 380}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        roundOf(row.count);
        auto all = animals();
        for (size_t i = 0; i < row.first.size(); ++i) {
            EXPECT_FLOAT_EQ(all[i].pair("world").x, row.first[i].first) << i;
            EXPECT_FLOAT_EQ(all[i].pair("world").y, row.first[i].second) << i;
        }
    }
    // A second pass over all ten counts, for what doesn't depend on the listed positions: the rope
    // picture, the turn and the kind of animal. Only the start of the picture name is compared.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        roundOf(n);
        EXPECT_EQ(node(605).field("tex"), "fish/rope" + std::to_string(n) + ".kvrnt");
        auto all = animals();
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(all[i].field("visible"), "1");
            EXPECT_EQ(all[i].field("rot"), n == 4 || n == 5 ? "0" : "-90") << i;
            EXPECT_TRUE(all[i].field("tex").starts_with(stems[n - 1])) << all[i].field("tex");
        }
    }
}

TEST_F(Fish, BucketsCarryThreeDifferentNumbersAndOnlyTheRightOneTheCount) {
    enter();
    std::set<int> rightTongs;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Round 0 is the one that entering has already set up, so the first draw is checked as
        // well.
        if (round > 0) layer()->JumpOver();
        int n = layer()->getFishNum();
        rightTongs.insert(layer()->getRightTong());
        std::set<std::string> pictures;
        int carrying = -1;
        for (int i = 0; i < 3; ++i) {
            // Tags 613 to 615 are the number pictures belonging to buckets 610 to 612, in the same
            // order.
            std::string tex = node(613 + i).field("tex");
            pictures.insert(tex);
            if (tex == "plist/" + std::to_string(n) + ".kvrnt") carrying = i;
            EXPECT_EQ(node(610 + i).field("scale"), "1.1,1.1");
        }
        // Needed along with the next check: carrying keeps only the last match, so two buckets
        // showing the count would go unnoticed if the three pictures weren't also known to differ.
        EXPECT_EQ(pictures.size(), 3u);
        EXPECT_EQ(carrying, layer()->getRightTong());
        // The first wrong number sits in the middle unless the right one does.
        int middle = layer()->getRightTong() == 1 ? n : layer()->getOtherNum1();
        EXPECT_EQ(node(614).field("tex"), "plist/" + std::to_string(middle) + ".kvrnt");
    }
    // Each of the three positions must have held the right number at least once in the 60 rounds.
    // The seed set by enter() keeps this from depending on luck.
    EXPECT_EQ(rightTongs.size(), 3u);
}

TEST_F(Fish, AWrongTapOnlySoundsWrong) {
    enter();
    // A snapshot to compare before and after the tap. Sprites are recorded without their picture,
    // since the elephant's animation changes it as time passes. Nodes tagged 605 and up, such as
    // rope, buckets and count, include theirs.
    auto state = [this] {
        std::vector<std::string> out;
        for (const DumpNode& n : nodes()) {
            if (n.cls == "Sprite") {
                out.push_back(n.field("world") + " " + n.field("scale") + " " + n.field("rot") + " " +
                              n.field("visible"));
            } else if (n.tag() >= 605) {
                out.push_back(std::to_string(n.tag()) + " " + n.field("scale") + " " + n.field("tex") + " " +
                              n.field("visible"));
            }
        }
        return out;
    };
    auto before = state();
    // Remembers the length of the trace so that only lines added by the tap are compared. The list
    // must match exactly and in order, so any further sound or log line, apart from the GameData
    // ones, fails the test.
    size_t lines = driver().trace().size();
    tapTag(wrongTag());
    std::vector<std::string> added;
    for (size_t i = lines; i < driver().trace().size(); ++i)
        if (!driver().trace()[i].starts_with("log: GameData.")) added.push_back(driver().trace()[i]);
    EXPECT_EQ(added, (std::vector<std::string>{"log: FishNumLayer>>>>>>>>>>>>>>>>>> click", WRONG}));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(layer()->getCanChoose());
    wait(2);
    EXPECT_EQ(state().size(), before.size());
    EXPECT_EQ(node(620).field("visible"), "0");
}

TEST_F(Fish, TheRightBucketSwellsThenTheAnimalsJumpInCountedAloud) {
    enter();
    roundOf(3);
    int right = rightTag();
    // The bucket's and animals' places are taken before the tap, because the expected curves start
    // and end there and the animals' own positions change once they jump.
    tb::Vec2 bucket = node(right).pair("world");
    auto start = animals();
    tapTag(right);
    EXPECT_FALSE(layer()->getCanChoose());
    // Time since the tap, in frames of 1/60 s; each tap takes one.
    int frame = 0;
    auto until = [&](double seconds) {
        // Works from whole frames since the tap, so rounding doesn't add up over many waits.
        // until(0.5) runs 30 frames; until(0.98) rounds 58.8 to 59 and runs the 29 still due.
        int target = int(std::lround(seconds * 60));
        run("wait " + std::to_string((target - frame) / 60.0));
        frame = target;
    };
    auto spoken = [this] { return tracedWith("audio: effect-play raw/zh/number/"); };
    until(0.5);
    EXPECT_EQ(node(right).field("scale"), "1.3,1.3"); // halfway from 1.1 to 1.5
    until(0.98);
    EXPECT_EQ(spoken().size(), 0u);
    EXPECT_EQ(node(620).field("visible"), "0");

    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        double jump = 1.0 + (k - 1) * 1.5;
        // One frame past the start: for k = 1, 1.02 s is frame 61 and the jump begins at 60.
        until(jump + 0.02); // the jump of animal k has started, with its number shown and spoken
        ASSERT_EQ(spoken().size(), size_t(k));
        EXPECT_EQ(spoken().back(), "audio: effect-play raw/zh/number/sound" + std::to_string(k) + ".mp3");
        DumpNode countImg = node(620);
        EXPECT_EQ(countImg.field("visible"), "1");
        EXPECT_EQ(countImg.field("tex"), "plist/" + std::to_string(k) + ".kvrnt");
        EXPECT_EQ(node(right).field("scale"), "1.5,1.5");
        if (k > 1) {
            EXPECT_EQ(animals()[k - 2].field("scale"), "0,0");
        }
        // Taps during the jumps are logged and ignored.
        tapTag(right);
        tapTag(wrongTag());
        // The two taps used up a frame each. Left out, the halfway check below would come two
        // frames late and miss its tolerance.
        frame += 2;
        EXPECT_EQ(count(WRONG), 0);
        EXPECT_EQ(layer()->getJumpNum(), k);

        // Halfway along the curve: from the animal, rising 150 over the midpoint, dipping 50 over the bucket.
        until(jump + 0.6);
        tb::Vec2 p0 = start[k - 1].pair("world");
        // The two control points of a cubic Bezier curve. An animal starting at y 340 gets c1 at
        // 490 and c2 at 390. At the halfway time the four points weigh 1, 3, 3 and 1 eighths,
        // which gives the sum below.
        tb::Vec2 c1{p0.x + (bucket.x - p0.x) / 2, p0.y + 150}, c2{bucket.x, p0.y + 50};
        tb::Vec2 half{(p0.x + 3 * c1.x + 3 * c2.x + bucket.x) / 8,
                      (p0.y + 3 * c1.y + 3 * c2.y + bucket.y) / 8};
        DumpNode flying = animals()[k - 1];
        EXPECT_NEAR(flying.pair("world").x, half.x, 0.02);
        EXPECT_NEAR(flying.pair("world").y, half.y, 0.02);
        EXPECT_EQ(flying.field("rot"), "45"); // halfway from -90 to 180
        EXPECT_EQ(flying.field("scale"), "0.6,0.6");
        EXPECT_EQ(node(620).field("scale"), "1.15,1.15"); // growing to 1.3 over 1.2 s

        until(jump + 1.2);
        flying = animals()[k - 1];
        EXPECT_EQ(flying.field("world"), node(right).field("world"));
        EXPECT_EQ(flying.field("rot"), "180");
        EXPECT_EQ(node(620).field("scale"), "1.3,1.3");
        // One frame before the next jump is due at 1.5 s: no number may be spoken early.
        until(jump + 1.48);
        EXPECT_EQ(spoken().size(), size_t(k));
    }
}

TEST_F(Fish, ARoundTakesOneSecondAndAHalfPerAnimal) {
    enter();
    for (int n : {1, 6, 10}) {
        SCOPED_TRACE(n);
        roundOf(n);
        // Taken after roundOf, so that only what this round adds is counted.
        int sprays = count(SPRAY);
        tapTag(rightTag());
        // The two waits close in on the end of the round. For 6 animals it is due at 10 s: at 9.95
        // s taps must still be refused, and at 10.02 s the next round must be open.
        wait(1.0 + n * 1.5 - 0.05);
        EXPECT_FALSE(layer()->getCanChoose());
        EXPECT_EQ(count(SPRAY), sprays);
        wait(0.07);
        EXPECT_TRUE(layer()->getCanChoose());
        EXPECT_EQ(count(SPRAY), sprays + 1);
        // The count keeps showing the last number; only its scale is back to 1.
        EXPECT_EQ(node(620).field("visible"), "1");
        EXPECT_EQ(node(620).field("tex"), "plist/" + std::to_string(n) + ".kvrnt");
        EXPECT_EQ(node(620).field("scale"), "1,1");
        auto all = animals();
        int fresh = layer()->getFishNum();
        // Sprites are reused between rounds. If 6 animals jumped and the new count is 4, sprites 4
        // and 5 stay shrunk to 0 while 0 to 3 are back at full size. With a new count of n or more
        // this loop has nothing to check.
        for (int i = fresh; i < n; ++i)
            EXPECT_EQ(all[i].field("scale"), "0,0") << i; // jumped, not on the new rope
        for (int i = 0; i < fresh; ++i)
            EXPECT_EQ(all[i].field("scale"), "1,1") << i;
    }
}

TEST_F(Fish, TheElephantSpraysEachRoundAndAsksForAnAdOnItsSecondAndTwelfthTime) {
    enter();
    // Its animation: daxiang1, then daxiang_5 down to daxiang_1, 0.6 s each, resting on the last.
    auto elephant = [this] { return sprites().at(10).field("tex"); };
    run("wait 3");
    EXPECT_EQ(elephant(), "daxiang_1.png");
    EXPECT_EQ(FishNumLayer::getDaxiangCount(), 1);
    EXPECT_EQ(count(AD), 0);

    playRound(); // the second animation
    EXPECT_EQ(FishNumLayer::getDaxiangCount(), 2);
    EXPECT_EQ(count(AD), 1);
    EXPECT_EQ(elephant(), "daxiang1.png");
    const char* poses[] = {"daxiang_5.png", "daxiang_4.png", "daxiang_3.png", "daxiang_2.png",
                           "daxiang_1.png"};
    for (const char* pose : poses) {
        // playRound ends about 0.05 s into the animation, so each step of 0.6 s lands shortly
        // after a change of picture, clear of the change itself.
        wait(0.6);
        EXPECT_EQ(elephant(), pose);
    }
    run("key back");
    EXPECT_EQ(count(AD), 2); // leaving asks too

    run("wait 1\ntap-tag 9\nwait 1"); // the second visit: its first round is animation 3
    // The count is static and outlives the layer, so the second visit carries on from 2 and
    // doesn't start over.
    EXPECT_EQ(FishNumLayer::getDaxiangCount(), 3);
    for (int round = 4; round <= 11; ++round)
        playRound();
    EXPECT_EQ(FishNumLayer::getDaxiangCount(), 11);
    EXPECT_EQ(count(AD), 2);
    playRound();
    EXPECT_EQ(count(AD), 3);

    // Its marker, were it tapped, sprays even while the animals jump.
    tapTag(rightTag());
    auto* mark = layer()->getChildren().front()->findDescendantByTag(650);
    ASSERT_NE(mark, nullptr);
    int sprays = count(SPRAY);
    // The callback is called directly because the marker is hidden. It adds one to the count, here
    // from 12 to 13, without ending the jumps in progress.
    layer()->buyImgCallback(mark);
    EXPECT_EQ(count(SPRAY), sprays + 1);
    EXPECT_EQ(FishNumLayer::getDaxiangCount(), 13);
    EXPECT_FALSE(layer()->getCanChoose());
}

TEST_F(Fish, HomeAndBackKeyLeaveWithTheAdThenTheLeaveCode) {
    for (const char* way : {"tap-tag 631", "key back"}) {
        SCOPED_TRACE(way);
        enter();
        run(way);
        auto lines = tracedWith("");
        auto at = [&](const std::string& line) {
            // A line that isn't found gives the size of the list. So the rising order checked
            // below, with the last position less than the size, also proves that all three lines
            // are there.
            return std::find(lines.begin(), lines.end(), line) - lines.begin();
        };
        auto ad = at(AD), left = at(LEFT);
        auto replace = at("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1");
        EXPECT_LT(ad, left);
        EXPECT_LT(left, replace);
        EXPECT_LT(replace, long(lines.size()));
        EXPECT_EQ(count(AD), 1);
        EXPECT_EQ(count(LEFT), 1);
        run("wait 1");
        EXPECT_TRUE(traced("scene: running LevelLayer"));
        stop();
    }
}

// A window size and the width expected to be visible at a fixed height of 540: frameW / frameH *
// 540, so 1620 by 1080 gives 810.
struct Width {
    int frameW, frameH;
    float visible;
};

TEST_F(Fish, EveryCountFitsOnScreenFrom720To1280) {
    for (Width w : {Width{960, 720, 720}, Width{1620, 1080, 810}, Width{960, 540, 960},
                    Width{2160, 1080, 1080}, Width{1280, 540, 1280}}) {
        SCOPED_TRACE(w.visible);
        RunOptions options;
        options.width = w.frameW;
        options.height = w.frameH;
        enter(options);
        ASSERT_FLOAT_EQ(tb::Director::instance().getVisibleSize().width, w.visible);
        Box screen{0, 0, w.visible, 540};
        auto inside = [&](const Box& b) {
            return b.left >= screen.left && b.right <= screen.right && b.bottom >= screen.bottom &&
                   b.top <= screen.top;
        };
        // The rope and the buckets move by the whole difference to 960, the rest by half of it.
        EXPECT_FLOAT_EQ(node(605).pair("world").x, 556 + (w.visible - 960));
        // At a visible width of 720 the first bucket stands at 536 - 240 = 296; at 1280 it stands
        // at 536 + 320 = 856.
        EXPECT_FLOAT_EQ(node(610).pair("world").x, 536 + (w.visible - 960));
        Box home = box(findClass(nodes(), "Button").back());
        Box elephant = box(sprites().at(10));
        EXPECT_TRUE(inside(home));
        EXPECT_TRUE(inside(elephant));
        std::vector<Box> buckets;
        for (int i = 0; i < 3; ++i) {
            buckets.push_back(box(node(610 + i)));
            EXPECT_FALSE(buckets[i].overlaps(home)) << i;
            EXPECT_FALSE(buckets[i].overlaps(elephant)) << i;
        }
        for (int i = 0; i < 3; ++i) {
            // Swollen by a right answer to 1.5, it stays whole on screen and apart from the others.
            DumpNode swollen = node(610 + i);
            // Changes only the dumped copy, so the swollen size can be measured without playing a
            // round. The others keep their resting size, since one bucket swells at a time.
            swollen.fields["scale"] = "1.5,1.5";
            Box big = box(swollen);
            EXPECT_TRUE(inside(big)) << i;
            EXPECT_FALSE(big.overlaps(elephant)) << i;
            for (int j = 0; j < 3; ++j) {
                if (j == i) continue;
                EXPECT_FALSE(big.overlaps(buckets[j])) << i << " and " << j;
            }
        }
        DumpNode countImg = node(620);
        countImg.fields["scale"] = "1.3,1.3"; // grown
        EXPECT_TRUE(inside(box(countImg))) << "the count";
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            roundOf(n);
            auto all = animals();
            for (int i = 0; i < n; ++i) {
                Box animal = box(all[i]);
                EXPECT_TRUE(inside(animal)) << i;
                EXPECT_FALSE(animal.overlaps(home)) << i;
                EXPECT_FALSE(animal.overlaps(elephant)) << i;
                for (const Box& bucket : buckets)
                    EXPECT_FALSE(animal.overlaps(bucket)) << i;
                // Each animal is compared with the one before it, so every neighbouring pair along
                // the rope is covered once.
                if (i > 0) {
                    EXPECT_FALSE(animal.overlaps(box(all[i - 1]))) << i;
                }
            }
        }
        // Ends the run, so the next width starts from the menu with its own window size.
        stop();
    }
}

} // namespace
