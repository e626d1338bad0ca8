// The timed challenge driven from the main menu with taps, keys and time.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/challenge/GameTopLayer.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"

#include <set>

namespace {

class Challenge : public DriverFixture {
  protected:
    // From the menu into the first round: the page turn, then the 4 s countdown.
    void enter(RunOptions options = {}) {
        options.clock = "2026-12-22T10:00:00";
        ASSERT_TRUE(start(options));
        run("tap-tag 10\nwait 4.1");
        ASSERT_NE(layer(), nullptr);
    }
    GameTopLayer* layer() { return runningLayer<GameTopLayer>(); }
    std::vector<int> visibleChoices() {
        std::vector<int> tags;
        for (const DumpNode& n : nodes()) {
            if (n.tag() >= 200 && n.tag() < 212 && n.field("visible") == "1") tags.push_back(n.tag());
        }
        return tags;
    }
    int answerTag() { return 200 + layer()->getAnswer(); }
    int wrongTag() {
        for (int tag : visibleChoices()) {
            if (tag != answerTag()) return tag;
        }
        return -1;
    }
    void tapTag(int tag) { run("tap-tag " + std::to_string(tag)); }
    // Score labels are text widgets in the panel other than the three of the layout.
    std::vector<DumpNode> labels() {
        std::vector<DumpNode> out;
        for (const DumpNode& n : findClass(nodes(), "TextBMFont")) {
            if (n.tag() != 46 && n.tag() != 47 && n.tag() != 48) out.push_back(n);
        }
        return out;
    }
};

TEST_F(Challenge, FirstRoundShowsThreeShiftedButtonsWithOneVariant) {
    enter();
    auto layout = layoutPositions("zbt_tiaozhan.json");
    EXPECT_EQ(visibleChoices(), (std::vector<int>{204, 205, 206}));
    float shift = layout[206].x - layout[205].x;
    int variants = 0;
    for (int tag : visibleChoices()) {
        DumpNode b = node(tag);
        EXPECT_FLOAT_EQ(b.pair("pos").x, layout[tag].x + shift);
        EXPECT_FLOAT_EQ(b.pair("pos").y, layout[tag].y);
        std::string tex = b.field("tex");
        char expected[64];
        std::snprintf(expected, sizeof expected, "tupian/game_level_%i_%i.kvrnt", layer()->getPicture(),
                      tag == answerTag() ? 2 : 1);
        EXPECT_EQ(tex, expected);
        variants += tex.ends_with("_2.kvrnt");
    }
    EXPECT_EQ(variants, 1);
    EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.info (I)V 1001"));
    EXPECT_TRUE(traced("audio: effect-play snd/sound 184.mp3"));
    EXPECT_TRUE(traced("audio: music-play snd/bg1.mp3 loop=1"));
}

TEST_F(Challenge, RightAndWrongTapsScoreWithLabels) {
    enter();
    tapTag(wrongTag()); // at score 0 the score stays 0, the label still says -50
    EXPECT_EQ(layer()->getScore(), 0);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].field("text"), "-50");
    EXPECT_EQ(labels()[0].field("color"), "255,0,0");
    EXPECT_EQ(tracedWith("audio: effect-play snd/sound_wrong").size(), 1u);

    int right = answerTag();
    tapTag(right);
    EXPECT_EQ(layer()->getScore(), 100);
    EXPECT_EQ(node(46).field("text"), "100");
    EXPECT_EQ(node(48).field("text"), "100"); // a new best score
    EXPECT_EQ(tracedWith("audio: effect-play snd/sound_right").size(), 1u);
    auto fresh = labels();
    ASSERT_FALSE(fresh.empty());
    bool green = false;
    for (const DumpNode& l : fresh)
        green |= l.field("text") == "100" && l.field("color") == "0,255,0";
    EXPECT_TRUE(green);

    int picture = layer()->getPicture();
    run("wait 1.5"); // the right button pulses for 1.52 s before the next round
    EXPECT_EQ(layer()->getPicture(), picture);
    run("wait 0.05");
    EXPECT_NE(layer()->getPicture(), picture);
    EXPECT_EQ(node(right).field("scale"), "0.9,0.9"); // the pulse ends small
    EXPECT_EQ(node(right == 204 ? 205 : 204).field("scale"), "1,1");
}

TEST_F(Challenge, SkipDuringTheCountdownStartsARoundBeforeTheClock) {
    ASSERT_TRUE(start());
    run("tap-tag 10\nwait 1\ntap-tag 32");
    EXPECT_TRUE(traced("audio: effect-play snd/sound_wrong_1.mp3"));
    EXPECT_EQ(layer()->getScore(), 0);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].field("text"), "-50");
    EXPECT_EQ(visibleChoices(), (std::vector<int>{204, 205, 206}));
    EXPECT_EQ(node(47).field("text"), "100");
    run("wait 4.1"); // countdown over at 4 s: a new round, and one second later the clock ticks
    EXPECT_EQ(node(47).field("text"), "99");
}

TEST_F(Challenge, LevelsAndStarsFollowTheScore) {
    enter();
    GameTopLayer* game = layer();
    // Four right answers of 100 reach 400: star 0 lights with a burst at once, the next round has 6.
    for (int i = 0; i < 4; ++i) {
        tapTag(answerTag());
        run("wait 1.6");
    }
    EXPECT_EQ(game->getScore(), 400);
    EXPECT_EQ(node(500).field("tex"), "jm_tiaozhan/star1.png");
    EXPECT_EQ(node(501).field("tex"), "jm_tiaozhan/star2.png");
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(visibleChoices().size(), 6u);

    // Falling below the bar keeps the star and the level.
    tapTag(wrongTag());
    EXPECT_EQ(game->getScore(), 325);
    tapTag(32);
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(game->getLastStar(), 0);

    struct Step {
        int score, level, lastStar;
    };
    // Each bar reached arms the next level (seen at the next round) and lights the next star.
    for (Step s :
         {Step{1000, 2, 1}, Step{2000, 3, 2}, Step{3500, 3, 3}, Step{6000, 3, 4}, Step{99999, 3, 4}}) {
        SCOPED_TRACE(s.score);
        game->setFloatScore(s.score - game->getScore(), {0, 0});
        game->LoadGame();
        EXPECT_EQ(game->getLevel(), s.level);
        EXPECT_EQ(game->getLastStar(), s.lastStar);
    }
    EXPECT_EQ(visibleChoices().size(), 12u);
}

TEST_F(Challenge, FortyRoundsNeverRepeatAPicture) {
    enter();
    std::set<int> seen{layer()->getPicture()};
    for (int i = 1; i < 40; ++i) {
        tapTag(32);
        seen.insert(layer()->getPicture());
    }
    EXPECT_EQ(seen.size(), 40u);
    tapTag(32); // the 41st round refills the deck
    EXPECT_GE(layer()->getPicture(), 0);
    EXPECT_LT(layer()->getPicture(), 40);
}

TEST_F(Challenge, BestScoreIsSavedEvenWhenLeftByTheBackKey) {
    enter();
    tapTag(answerTag());
    run("key back");
    EXPECT_TRUE(traced("host: com/korvanti/tambre/PellowActivity.info (I)V 1"));
    EXPECT_TRUE(traced("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"));
    ASSERT_TRUE(restart());
    run("tap-tag 10\nwait 1");
    EXPECT_EQ(node(48).field("text"), "100");
    EXPECT_EQ(node(46).field("text"), "0");
}

TEST_F(Challenge, TimeUpOpensTheResultWithTheScoreOfThatMoment) {
    enter();
    tapTag(answerTag());
    run("wait 99.8");
    EXPECT_TRUE(findClass(nodes(), "WinLayer").empty());
    run("wait 0.2");
    auto popup = findClass(nodes(), "WinLayer");
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_EQ(node(47).field("text"), "0");
    EXPECT_EQ(node(271).field("text"), "100");
    EXPECT_TRUE(traced("audio: effect-play snd/gameresult.mp3"));
    EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1"), 1);
}

TEST_F(Challenge, TimeUpWhileLeavingKeepsThePopupOffTheMenu) {
    enter();
    run("wait 99.5\nkey back"); // the last tick falls inside the page turn to the menu
    run("wait 1");
    EXPECT_TRUE(traced("scene: running LevelLayer"));
    EXPECT_TRUE(findClass(nodes(), "WinLayer").empty());
}

TEST_F(Challenge, ResultPopupReplaysOrGoesHome) {
    enter();
    run("wait 100");
    run("tap-tag 263");
    EXPECT_EQ(count("scene: replace GameTopLayer transition=page-turn duration=0.8 backwards=0"), 2);
    run("wait 1");
    EXPECT_EQ(layer()->getScore(), 0);
    EXPECT_EQ(layer()->getLevel(), -1);
    run("wait 104");
    run("tap-tag 261");
    EXPECT_TRUE(traced("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"));
    // The popup's home asks for no further ad: one for each result popup only.
    EXPECT_EQ(count("host: com/korvanti/tambre/PellowActivity.info (I)V 1"), 2);
}

TEST_F(Challenge, MusicButtonTogglesAndHomeFlushes) {
    enter();
    run("tap-tag 102");
    EXPECT_TRUE(traced("audio: music-stop"));
    EXPECT_EQ(node(102).field("tex"), "comm/musicOff.kvrnt");
    run("tap-tag 101");
    EXPECT_TRUE(traced("scene: replace LevelLayer transition=page-turn duration=0.8 backwards=1"));
    run("wait 1");
    EXPECT_EQ(node(102).field("tex"), "comm/musicOff.kvrnt");
}

} // namespace
