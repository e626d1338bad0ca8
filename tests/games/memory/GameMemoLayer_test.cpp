// The memory game driven with taps, keys and time: the boards, opening and closing cards, pairs,
// the win and the next level, the drifting cards, and every visible width.
#include "assets/DesignSize.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "games/memory/GameMemoLayer.h"
#include "state/GameData.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/ScreenShape.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

// Drives a board by taps, keys and time, and checks it from two sides: layer() gives the game's
// own state (dealt values, open slots, matched cards), while the dumped nodes give what is drawn.
// Card i has tag 200 + i in both the dump and the tap script. A test has to call enter() or
// start() before any helper.
class Memory : public DriverFixture {
  protected:
    // A board of the type, dealt from a fixed seed, running at once (no page turn).
    void enter(int type, int objectSet = 1, int width = DesignSize::WIDTH, int height = DesignSize::HEIGHT) {
        // Seed and clock are both fixed so that the deal repeats from run to run.
        RunOptions options;
        options.width = width;
        options.height = height;
        options.seed = 7;
        options.clock = "2026-12-22T10:00:00";
        ASSERT_TRUE(start(options));
        // The program starts on its menu, and the scene is then replaced directly, because the
        // menu offers no choice of type or object set. The menu's music has therefore already been
        // started once in the trace.
        tb::Director::instance().replaceScene(GameMemoLayer::scene(type, objectSet));
        ASSERT_NE(layer(), nullptr);
    }
    GameMemoLayer* layer() { return runningLayer<GameMemoLayer>(); }
    DumpNode card(int i) { return node(200 + i); }
    std::string tex(int i) { return card(i).field("tex"); }
    // Aims at the node and not at a fixed point, so it also reaches cards that drift.
    void tapCard(int i) { run("tap-tag " + std::to_string(200 + i)); }
    // Two cards of the same pair value, and a card of another value.
    std::pair<int, int> pairOf(int value) {
        // Scans upwards, so the smaller index comes first: for cards dealt 1, 0, 0, 1 the value 0
        // gives {1, 2}. {-1, -1} means that fewer than two cards hold the value. The result
        // belongs to the current deal and must be fetched again after the next level.
        int first = -1;
        for (int i = 0; i < layer()->getTileCount(); ++i) {
            if (layer()->getCard(i) != value) continue;
            if (first >= 0) return {first, i};
            first = i;
        }
        return {-1, -1};
    }
    // The card's box on screen.
    ControlBox cardBox(const std::vector<DumpNode>& all, int i) {
        // A hidden card is not in this list. The failure is recorded and an empty box returned, so
        // the test carries on; ASSERT cannot be used in a function that returns a value.
        for (const ControlBox& b : visibleControls(all, {"ImageView"}))
            if (b.tag == 200 + i) return b;
        ADD_FAILURE() << "card " << i << " is not visible";
        return {};
    }
};

TEST_F(Memory, TheMenuButtonOpensABoardOfTypeTwoToFive) {
    std::set<std::pair<int, int>> boards; // tile count, fly mode
    // The board follows from the clock's second, so twelve starts at seconds 00 to 11 are enough
    // to meet all four kinds.
    for (int second = 0; second < 12; ++second) {
        RunOptions options;
        options.clock = "2026-12-22T10:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
        ASSERT_TRUE(start(options));
        run("tap-tag 7\nwait 1");
        ASSERT_NE(layer(), nullptr);
        boards.insert({layer()->getTileCount(), layer()->getFlyMode()});
        EXPECT_EQ(layer()->getObjectSet(), 1);
        EXPECT_TRUE(traced("scene: replace GameMemoLayer transition=page-turn duration=0.8 backwards=0"));
        EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.info (I)V 1001"));
        EXPECT_TRUE(traced("audio: music-stop")); // the game is silent
        stop();
    }
    // Type 5 deals 4 still cards, like type 1.
    EXPECT_EQ(boards, (std::set<std::pair<int, int>>{{6, 1}, {12, 0}, {12, 1}, {4, 0}}));
}

TEST_F(Memory, CardsStandOnTheGridOfTheirBoard) {
    struct Case {
        int type, tileCount;
        float scale;
        std::vector<std::pair<float, float>> positions;
    };
    // Positions are listed by card index, which runs up a column before moving right: on the
    // twelve-card board cards 0, 1 and 2 share x = 60 at y = 36, 204 and 372.
    const std::vector<Case> cases = {
        {1, 4, 0.7f, {{212, 60}, {212, 300}, {532, 60}, {532, 300}}},
        {2, 6, 0.7f, {{120, 60}, {120, 300}, {360, 60}, {360, 300}, {600, 60}, {600, 300}}},
        {3,
         12,
         0.5f,
         {{60, 36},
          {60, 204},
          {60, 372},
          {300, 36},
          {300, 204},
          {300, 372},
          {540, 36},
          {540, 204},
          {540, 372},
          {780, 36},
          {780, 204},
          {780, 372}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        enter(c.type);
        EXPECT_EQ(layer()->getTileCount(), c.tileCount);
        // All twelve card nodes exist on every board; those beyond the tile count are hidden.
        for (int i = 0; i < 12; ++i) {
            DumpNode n = card(i);
            if (i >= c.tileCount) {
                EXPECT_EQ(n.field("visible"), "0") << i;
                continue;
            }
            EXPECT_EQ(n.field("visible"), "1") << i;
            EXPECT_EQ(n.pair("pos").x, c.positions[i].first) << i;
            EXPECT_EQ(n.pair("pos").y, c.positions[i].second) << i;
            EXPECT_EQ(n.pair("anchor").x, 0);
            EXPECT_FLOAT_EQ(n.pair("scale").x, c.scale);
            EXPECT_EQ(n.field("tex"), i % 2 == 0 ? "images/tile.png" : "images/tile2.png");
        }
        // Each value from 0 to half the tile count less one must occur twice. Together these fill
        // the board, so no other value can be present.
        std::multiset<int> values;
        for (int i = 0; i < c.tileCount; ++i)
            values.insert(layer()->getCard(i));
        for (int v = 0; v < c.tileCount / 2; ++v)
            EXPECT_EQ(values.count(v), 2u) << v;
        // The next button (960) and the music button (901) start hidden; the first appears with
        // the win.
        EXPECT_EQ(node(960).field("visible"), "0");
        EXPECT_EQ(node(952).field("visible"), "0");
        EXPECT_EQ(node(901).field("visible"), "0");
        EXPECT_EQ(node(4).field("scale"), "1.4,1.4");
        stop();
    }
}

// The twelve-card board's top-left card stands under the home button at every width: the cards are
// as tall as that allows, and the faces as large as the backs.
TEST_F(Memory, CardsAreAsLargeAsTheHomeButtonAllowsAtEveryWidth) {
    for (int width : SHAPE_WIDTHS) {
        SCOPED_TRACE(width);
        enter(3, 1, width);
        const auto all = nodes();
        // Card 2 ends the first column, which makes it the top-left card.
        const ControlBox corner = cardBox(all, 2);
        const ControlBox home = visibleControls(all).front();
        ASSERT_EQ(home.tag, 900);
        EXPECT_NEAR(corner.top, home.bottom, 0.5f);
        EXPECT_FALSE(corner.overlaps(home));
        // Opening swaps the back for a face with another texture; the top edge must stay where it
        // was.
        tapCard(2);
        EXPECT_NEAR(cardBox(nodes(), 2).top, corner.top, 0.01f);
        stop();
    }
}

TEST_F(Memory, TypesOutsideOneToFourDealFourStillCards) {
    for (int type : {0, 5, 9}) {
        enter(type);
        EXPECT_EQ(layer()->getTileCount(), 4);
        EXPECT_EQ(layer()->getFlyMode(), 0);
        run("wait 3");
        // After 3 s card 2 still stands at its place on the four-card grid, so nothing drifts.
        EXPECT_EQ(card(2).field("pos"), "532,60");
        stop();
    }
}

TEST_F(Memory, ATouchOpensACardWithItsSoundAndAThirdCardIsRefused) {
    enter(1);
    auto [a, partnerOfA] = pairOf(0);
    // A card of another value, so that the two open cards do not match and both slots stay taken.
    int b = pairOf(1).first;
    tapCard(a);
    // The face is named by the object set and a letter for the pair value: set 1 with value 0 is
    // 1a, with value 1 it is 1b.
    EXPECT_EQ(tex(a), "images/objects/1a.kvrnt");
    EXPECT_TRUE(traced("log: fan :" + std::to_string(a) + ",answer:0,showpos=1"));
    // Matched by its beginning, as the rest of the sound's name is not fixed here.
    auto sounds = tracedWith("audio: effect-play snd/spring");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(tracedWith("log: move sound :snd/spring").size(), 1u);
    tapCard(a); // an open card again: nothing
    tapCard(b);
    EXPECT_EQ(tex(b), "images/objects/1b.kvrnt");
    EXPECT_EQ(layer()->getOpenFirst(), a);
    EXPECT_EQ(layer()->getOpenSecond(), b);
    tapCard(partnerOfA); // both slots full
    EXPECT_EQ(tex(partnerOfA), partnerOfA % 2 == 0 ? "images/tile.png" : "images/tile2.png");
    EXPECT_EQ(tracedWith("audio: effect-play snd/spring").size(), 2u);
    // Four taps but two log lines: neither the open card nor the third card was turned.
    EXPECT_EQ(tracedWith("log: fan :").size(), 2u);
}

TEST_F(Memory, UnmatchedCardsCloseEachOnItsOwnTimer) {
    enter(1);
    // A card closes 1.5 s after it was opened. With a at 0 s and b at 0.5 s they close at 1.5 s
    // and 2.0 s, and the checks fall at 1.4 s, 1.6 s and 2.1 s.
    int a = pairOf(0).first, b = pairOf(1).first;
    tapCard(a);
    run("wait 0.5");
    tapCard(b);
    run("wait 0.9"); // 1.4 s after a
    EXPECT_NE(tex(a), "images/tile.png");
    EXPECT_NE(tex(a), "images/tile2.png");
    run("wait 0.2");
    EXPECT_EQ(tex(a), a % 2 == 0 ? "images/tile.png" : "images/tile2.png");
    EXPECT_EQ(layer()->getOpenFirst(), -1);
    // The first card's timer empties its own slot and leaves the second card open.
    EXPECT_EQ(layer()->getOpenSecond(), b);
    run("wait 0.5");
    EXPECT_EQ(tex(b), b % 2 == 0 ? "images/tile.png" : "images/tile2.png");
    EXPECT_EQ(layer()->getOpenSecond(), -1);
}

TEST_F(Memory, APairStaysOpenWithItsSoundAndTwoBurstsAndFreesBothSlots) {
    enter(1);
    auto [a, b] = pairOf(1);
    tapCard(a);
    tapCard(b);
    auto effects = tracedWith("audio: effect-play");
    // The order is one spring for each card and then the sound of the pair.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_TRUE(effects[1].starts_with("audio: effect-play snd/spring"));
    EXPECT_EQ(effects[2], "audio: effect-play snd/dropped.mp3");
    auto bursts = findClass(nodes(), "ParticleSystem");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0].field("pos"), card(a).field("pos"));
    EXPECT_EQ(bursts[1].field("pos"), card(b).field("pos"));
    EXPECT_EQ(bursts[0].field("z"), "110");
    EXPECT_EQ(layer()->getOpenFirst(), -1);
    EXPECT_EQ(layer()->getOpenSecond(), -1);
    EXPECT_TRUE(layer()->isMatched(a) && layer()->isMatched(b));
    // Outlasts both the closing timers, which must not turn found cards back, and the bursts of
    // stars.
    run("wait 6.1");
    EXPECT_EQ(tex(a), "images/objects/1b.kvrnt");
    EXPECT_EQ(tex(b), "images/objects/1b.kvrnt");
    EXPECT_TRUE(findClass(nodes(), "ParticleSystem").empty());
    tapCard(a); // a found card does nothing
    EXPECT_EQ(tracedWith("log: fan :").size(), 2u);
    // One pair of the two is not yet a win.
    EXPECT_FALSE(traced("audio: effect-play snd/applause.mp3"));
}

TEST_F(Memory, APendingTimerIsNotRestartedForTheNextCard) {
    enter(1);
    auto [a, b] = pairOf(0);
    int c = pairOf(1).first;
    tapCard(a); // the first slot's timer runs until 1.5 s
    tapCard(b);
    run("wait 1");
    tapCard(c); // into the first slot again: closes with the earlier timer
    EXPECT_EQ(layer()->getOpenFirst(), c);
    // At 1.55 s the first timer has run out, so c closes after about half a second open instead of
    // 1.5 s.
    run("wait 0.55");
    EXPECT_EQ(layer()->getOpenFirst(), -1);
    EXPECT_EQ(tex(c), c % 2 == 0 ? "images/tile.png" : "images/tile2.png");
}

TEST_F(Memory, TheWinShowsTheNextButtonAndTheNextLevelTakesTheNextSet) {
    enter(1, 17, 1080, 540);
    const std::string bgScale = node(4).field("scale");
    EXPECT_EQ(bgScale, "1.58,1.58"); // 1.4 x 1080 / 960
    // Two pairs are the whole four-card board, so the second one wins.
    for (int value : {0, 1}) {
        auto [a, b] = pairOf(value);
        tapCard(a);
        tapCard(b);
    }
    EXPECT_EQ(tex(pairOf(1).first), "images/objects/17b.kvrnt");
    EXPECT_EQ(tracedWith("audio: effect-play snd/applause.mp3").size(), 1u);
    EXPECT_EQ(node(960).field("visible"), "1");

    const size_t bursts = findClass(nodes(), "ParticleSystem").size(); // the last pair's
    ASSERT_GT(bursts, 0u);
    run("tap-tag 960");
    EXPECT_TRUE(traced("log:  >>sGameMemoLayer::menuBackCallback "));
    // The next level leaves them to finish on their own: 1 s of stars that live up to 5 s.
    EXPECT_EQ(findClass(nodes(), "ParticleSystem").size(), bursts);
    // Set 17 is followed by set 1, so this level also covers the wrap.
    EXPECT_EQ(layer()->getObjectSet(), 1);
    EXPECT_EQ(node(960).field("visible"), "0");
    EXPECT_EQ(node(4).field("scale"), bgScale); // resized on the first level only
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tex(i), i % 2 == 0 ? "images/tile.png" : "images/tile2.png");
        EXPECT_FALSE(layer()->isMatched(i));
    }
    // The new level has dealt the cards again, so the pair has to be looked up afresh.
    int a = pairOf(0).first;
    tapCard(a);
    EXPECT_EQ(tex(a), "images/objects/1a.kvrnt");
    run("wait 6");
    EXPECT_TRUE(findClass(nodes(), "ParticleSystem").empty());
}

TEST_F(Memory, TwelveCardsTakeTheSecondSetForTheLastThreePairs) {
    enter(3, 17);
    // Values 0 to 2 take letters a to c from set 17, and 3 to 5 take a to c from the next set,
    // here 1. Value 5 is the third of those, hence 1c.
    int a = pairOf(0).first, b = pairOf(5).first;
    tapCard(a);
    tapCard(b);
    EXPECT_EQ(tex(a), "images/objects/17a.kvrnt");
    EXPECT_EQ(tex(b), "images/objects/1c.kvrnt");
    EXPECT_TRUE(traced("log: fan :" + std::to_string(b) + ",answer:5,showpos=1"));
}

TEST_F(Memory, BackgroundsComeFromOneToEighteen) {
    enter(1);
    std::set<std::string> backgrounds;
    // Each pass wins a four-card board and goes on, so forty backgrounds are drawn in one run.
    for (int level = 0; level < 40; ++level) {
        backgrounds.insert(node(4).field("tex"));
        for (int value : {0, 1}) {
            auto [a, b] = pairOf(value);
            tapCard(a);
            tapCard(b);
        }
        run("tap-tag 960");
    }
    for (const std::string& bg : backgrounds) {
        // atoi stops at the dot, so images/puzzlebg12.kvjpg gives 12. A name without a number
        // there gives 0 and fails the range check.
        int n = std::atoi(bg.substr(std::string("images/puzzlebg").size()).c_str());
        EXPECT_TRUE(n >= 1 && n <= 18) << bg;
        EXPECT_TRUE(bg.ends_with(".kvjpg")) << bg;
    }
    // Shows that the background really changes from level to level and is not stuck on a few.
    EXPECT_GT(backgrounds.size(), 8u);
}

// Each card crosses to W + 99 in (W - x) T / W with T in 14.0..16.9 s, comes back at -99 and then
// crosses in (W + 99) T / W, at every width; a touch where a card is drawn opens it.
TEST_F(Memory, DriftingCardsCrossWrapAndAnswerTouchesWhereTheyAreDrawn) {
    for (int width : {960, 1280}) {
        SCOPED_TRACE(width);
        enter(2, 1, width, 540);
        const float w = float(width);
        std::vector<float> startX, lastX(6);
        std::vector<std::vector<double>> wraps(6);
        for (int i = 0; i < 6; ++i)
            startX.push_back(cardBox(nodes(), i).left);
        // The third column starts at 5/8 of the width: 600 at 960 and 800 at 1280.
        EXPECT_FLOAT_EQ(startX[4], w / 8 + w / 2);
        lastX = startX;
        const double step = 0.1;
        // 260 steps of 0.1 s watch 26 s of drifting, and a wrap is therefore timed to within one
        // step.
        for (int k = 1; k <= 260; ++k) {
            run("wait 0.1");
            auto all = nodes();
            for (int i = 0; i < 6; ++i) {
                DumpNode n = *findTag(all, 200 + i);
                float x = cardBox(all, i).left;
                EXPECT_FLOAT_EQ(n.pair("pos").y, i % 2 == 0 ? 60 : 300);
                // Cards move to the right, so a smaller x than at the last step means the card has
                // wrapped.
                if (x < lastX[i]) {
                    wraps[i].push_back(k * step);
                    EXPECT_LT(x, -99 + step * w / 14 + 1) << i; // at most one step at W / T
                    EXPECT_GE(x, -99) << i;
                }
                EXPECT_LE(x, w + 99) << i;
                lastX[i] = x;
            }
        }
        for (int i = 0; i < 6; ++i) {
            ASSERT_FALSE(wraps[i].empty()) << i;
            // The share of the width still to cross. Card 4 at width 960 has (960 - 600) / 960 =
            // 0.375 left, so its first wrap is due between 5.25 s and 6.34 s.
            double first = (w - startX[i]) / w;
            EXPECT_GE(wraps[i][0], first * 14 - step) << i;
            EXPECT_LE(wraps[i][0], first * 16.9 + 2 * step) << i;
            // A second wrap does not come in time for every card. Card 0 has 0.875 of the width to
            // go, so it wraps at 12.25 s at the earliest and again no sooner than about 27.7 s.
            if (wraps[i].size() < 2) continue;
            double again = wraps[i][1] - wraps[i][0];
            EXPECT_GE(again, (w + 99) / w * 14 - step) << i;
            EXPECT_LE(again, (w + 99) / w * 16.9 + step) << i;
        }
        // At its slowest, card 4 wraps at about 6.3 s and again 18.6 s later, just under 25 s in
        // all.
        EXPECT_GE(wraps[4].size(), 2u); // the right column wraps twice in 26 s

        // Touches follow the cards: a free place of the bottom row opens nothing, card 0's drawn
        // place opens it.
        auto all = nodes();
        // Looks along the bottom row, where cards 0, 2 and 4 drift, for an x that none of them
        // covers, with a pixel to spare on each side. A result of -1 means that no gap was found.
        float free = -1;
        for (float x = 5; x < w && free < 0; x += 5) {
            bool covered = false;
            for (int i : {0, 2, 4}) {
                ControlBox b = cardBox(all, i);
                covered = covered || (x >= b.left - 1 && x <= b.right + 1);
            }
            if (!covered) free = x;
        }
        ASSERT_GT(free, 0);
        // y = 70 is just above the row's lower edge at 60, so the tap is level with the cards and
        // misses them through x alone.
        run("tap " + std::to_string(free) + " 70");
        EXPECT_EQ(layer()->getOpenFirst(), -1);
        tapCard(0);
        EXPECT_EQ(layer()->getOpenFirst(), 0);
        stop();
    }
}

TEST_F(Memory, HomeAndTheBackKeyLeaveWithOneAdRequest) {
    for (const char* leave : {"tap-tag 900", "key back"}) {
        enter(1);
        run(leave);
        // Compared as a whole line, so the 1001 request made on entering is not counted.
        EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1"), 1);
        EXPECT_TRUE(traced("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"));
        run("wait 1");
        // One start comes from the menu when the program opens and one from coming back to it; the
        // game adds none.
        EXPECT_EQ(count("audio: music-play snd/bg.mp3 loop=1"), 2); // the menu's music again
        stop();
    }
}

TEST_F(Memory, TheHiddenMusicButtonFlipsTheSwitchAndKeepsTheGameSilent) {
    enter(1);
    // The button is hidden and cannot be tapped, so it is found in the scene and handed to the
    // callback directly.
    auto* button = tb::Director::instance().getRunningScene()->findDescendantByTag(901);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(GameData::sharedGameData()->getBackGroundMusic());
    int stops = count("audio: music-stop");
    layer()->menuBackCallback(button);
    EXPECT_FALSE(GameData::sharedGameData()->getBackGroundMusic());
    // The switch goes off and on again, yet the button's picture stays the same and no music
    // starts in the game.
    EXPECT_GT(count("audio: music-stop"), stops);
    EXPECT_EQ(node(901).field("tex"), "comm/musicOn.kvrnt");
    layer()->menuBackCallback(button);
    EXPECT_TRUE(GameData::sharedGameData()->getBackGroundMusic());
    EXPECT_EQ(tracedWith("audio: music-play").size(), 1u); // only the menu's at start
    EXPECT_EQ(node(901).field("tex"), "comm/musicOn.kvrnt");
}

} // namespace
