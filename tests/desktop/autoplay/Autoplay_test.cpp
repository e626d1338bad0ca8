// The autoplay's players on the real screens: each reads the screen and its move has the effect a
// child who knows the answer gets, or the wrong one when it is to make a mistake.
#include "app/GameTable.h"
#include "desktop/autoplay/Autoplay.h"
#include "desktop/autoplay/ChallengePlayer.h"
#include "desktop/autoplay/FishPlayer.h"
#include "desktop/autoplay/OutlinePlayer.h"
#include "desktop/autoplay/ScreenView.h"
#include "desktop/driver/NodeDump.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "tests/support/DriverFixture.h"

namespace {

// Runs the game with a fixed clock and seed, so a test meets the same screens each time, and
// carries out the moves of the player under test one by one. The screen is read anew for each
// move, since the move before may have changed it.
class AutoplayTest : public DriverFixture {
  protected:
    // The size is read as width x height in pixels. A failed start ends only this helper, not the
    // test that called it.
    void startAt(const char* size = "960x540") {
        RunOptions o;
        std::sscanf(size, "%dx%d", &o.width, &o.height);
        o.clock = "2026-06-01T09:00:00";
        o.seed = 4;
        ASSERT_TRUE(start(o));
    }
    // Plays the move as the session does.
    void perform(const Move& m) {
        if (m.kind == Move::Kind::Tap) driver().tap(m.from);
        // The drag takes seconds, at 60 frames each: 30 frames are 0.5 s.
        if (m.kind == Move::Kind::Drag) driver().drag(m.from, m.to, m.frames / 60.0);
        // At least one frame passes even when after is 0, so the game can act on the input before
        // the screen is read again.
        driver().stepFrames(std::max(1, m.after));
    }
    Move nextMove(ScreenPlayer& player, PlayContext& play) { return player.next(ScreenView::read(), play); }
};

TEST_F(AutoplayTest, PictureKeysPairPiecesWithTheirOutlines) {
    // The key is what a piece and its outline have in common: the folder, the pp_drag_ or pp_bg_
    // prefix, the -off ending and the extension all fall away. A picture without such a number has
    // an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {"res/tupian2/pp_drag_1_2.png", "1_2"},
        {"res/tupian3/pp_bg_10_4.png", "10_4"},
        {"res/images/objects/4a.kvrnt", "4a"},
        {"res/images/objects/12c-off.kvrnt", "12c"},
        {"plist/7.kvrnt", "7"},
        {"ui/bg.jpg", ""},
    };
    for (auto [tex, key] : cases)
        EXPECT_EQ(pictureKey(tex), key) << tex;
}

TEST_F(AutoplayTest, ScreensAreKnownByWhatTheyShow) {
    startAt();
    // One continuous run: each script starts on the screen where the one before it ended, so the
    // order matters. From the fish game on, "key back" leaves a game before the next tag is
    // tapped, and the last step just waits until the challenge is over.
    const std::pair<const char*, Autoplay::Screen> visits[] = {
        {"wait 0.5", Autoplay::Screen::Menu},
        {"tap 900 270\nwait 0.5", Autoplay::Screen::Lobby},
        {"tap 784 476\nwait 0.1\ntap-tag 9\nwait 1.5", Autoplay::Screen::Fish},
        {"key back\nwait 1.2\ntap-tag 6\nwait 1.5", Autoplay::Screen::Jigsaw},
        {"key back\nwait 1.2\ntap-tag 8\nwait 1.5", Autoplay::Screen::Drag},
        {"key back\nwait 1.2\ntap-tag 7\nwait 1.5", Autoplay::Screen::Memory},
        {"key back\nwait 1.2\ntap-tag 10\nwait 1.5", Autoplay::Screen::Challenge},
        {"wait 104", Autoplay::Screen::Result},
    };
    for (auto [script, screen] : visits) {
        run(script);
        EXPECT_EQ(Autoplay::recognise(ScreenView::read()), screen) << script;
    }
}

TEST_F(AutoplayTest, ChallengeTapsTheOddPictureAndAMistakeAnother) {
    // 0 and 100 percent leave nothing to chance, so the test knows which kind of move must come.
    for (double mistakes : {0.0, 100.0}) {
        startAt();
        run("tap-tag 10\nwait 5");
        ChallengePlayer player;
        PlayContext play(1, mistakes);
        Move m = nextMove(player, play);
        ASSERT_EQ(m.kind, Move::Kind::Tap);
        EXPECT_EQ(m.wrong, mistakes > 0);
        // m.wrong tells what the player intended; the sound in the trace tells how the game judged
        // it. Both have to agree.
        perform(m);
        const char* sound = mistakes > 0 ? "snd/sound_wrong" : "snd/sound_right";
        EXPECT_FALSE(tracedWith("audio: effect-play " + std::string(sound)).empty()) << mistakes;
    }
}

TEST_F(AutoplayTest, FishTapsTheBucketOfTheCountAndAMistakeAnother) {
    for (double mistakes : {0.0, 100.0}) {
        startAt("1024x768");
        run("tap-tag 9\nwait 2");
        FishPlayer player;
        PlayContext play(1, mistakes);
        perform(nextMove(player, play));
        run("wait 2.5");
        // Both sounds are checked in both runs, so one must be heard and the other must be
        // missing.
        EXPECT_EQ(traced("audio: effect-play raw/zh/wrong.mp3"), mistakes > 0);
        EXPECT_EQ(traced("audio: effect-play raw/zh/number/sound1.mp3"), mistakes == 0);
    }
}

// Every piece onto its outline, at the widest and the narrowest shapes: the level is complete.
TEST_F(AutoplayTest, JigsawAndDragPiecesGoOntoTheirOutlines) {
    struct Case {
        const char* size;
        const char* tag;
        const char* done; // a line of the finished level
    };
    // The shapes run from 4:3 (1024x768) over 16:9 (960x540) to 20:9 (2400x1080). Tag 6 opens the
    // jigsaw and tag 8 the drag game.
    const Case cases[] = {
        {"960x540", "6", "audio: effect-play snd/applause"},
        {"2400x1080", "6", "audio: effect-play snd/applause"},
        {"1024x768", "8", "audio: effect-play snd/applause"},
        {"2400x1080", "8", "audio: effect-play snd/applause"},
    };
    for (const Case& c : cases) {
        startAt(c.size);
        run(std::string("tap-tag ") + c.tag + "\nwait 1.5");
        std::unique_ptr<ScreenPlayer> player;
        if (std::string(c.tag) == "6")
            player = std::make_unique<JigsawPlayer>();
        else
            player = std::make_unique<DragPlayer>();
        PlayContext play(3, 0);
        // The limit of 40 moves turns a player that makes no progress into a failed check instead
        // of an endless loop.
        for (int i = 0; i < 40 && play.finishes() == 0; ++i)
            perform(nextMove(*player, play));
        EXPECT_EQ(play.finishes(), 1) << c.size << " tag " << c.tag;
        EXPECT_FALSE(tracedWith(c.done).empty()) << c.size << " tag " << c.tag;
        EXPECT_EQ(play.lastStuck().blame, Stuck::Blame::None) << play.lastStuck().reason;
    }
}

} // namespace

namespace {

// The jigsaw's first piece that the screen shows, in drawing order, and its outlines.
std::vector<tb::Node*> drawn(const char* prefix) {
    std::vector<tb::Node*> out;
    NodeDump::forEachDrawn(*tb::Director::instance().getRunningScene(), [&](tb::Node& node) {
        // A node without a texture counts as an empty name, which no prefix used here matches. The
        // pointers are not owned and serve only while the scene keeps its nodes.
        if (node.dumpTexture().value_or("").starts_with(prefix)) out.push_back(&node);
    });
    return out;
}

} // namespace

// A game that cannot be finished fails the run, naming who is at fault: the game when it does not
// take a right move, the autoplay when it cannot read the screen.
// A game added to the menu's table without a player fails the autoplay, which cannot enter it.
TEST(AutoplayGames, EveryGameOfTheMenuNeedsAPlayer) {
    EXPECT_EQ(Autoplay::gamesWithoutPlayer(gameTable()), std::vector<std::string>{});
    std::vector<GameEntry> table(gameTable().begin(), gameTable().end());
    table.insert(table.begin() + 1, GameEntry{"bubbles", 11, nullptr, nullptr});
    EXPECT_EQ(Autoplay::gamesWithoutPlayer(table), std::vector<std::string>{"bubbles"});
}

// A game that cannot be finished fails the run, naming who is at fault: the game when it does not
// take a right move, the autoplay when it cannot read the screen.
TEST_F(AutoplayTest, AGameNotFinishedInItsTimeSaysWhoIsAtFault) {
    struct Case {
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*spoil)();
        const char* fault;
    };
    const Case cases[] = {
        {[] {
             // The first piece stays visible but no longer hears touches. The autoplay can still
             // pair it with its outline and make the right move, so the blame falls on the game.
             tb::Director::instance().getEventDispatcher().removeEventListenersForNode(
                 drawn("res/tupian2/")[0]);
         },
         "the game is at fault: the jigsaw does not take res/tupian2/pp_drag_1_1.png"},
        {[] {
             // Hidden outlines are not drawn, so the autoplay has no target to aim at and blames
             // itself.
             for (tb::Node* outline : drawn("res/tupian3/"))
                 outline->setVisible(false);
         },
         "the autoplay is at fault: no outlines seen in the jigsaw"},
    };
    for (const Case& c : cases) {
        startAt();
        run("tap-tag 6\nwait 1.5");
        c.spoil();
        Autoplay::Options options;
        // Three minutes are 180 s, longer than the 150 s a jigsaw may take, so the failure falls
        // within the session.
        options.minutes = 3;
        // Without deliberate mistakes, only the spoiled screen can keep the jigsaw from being
        // finished.
        options.mistakePercent = 0;
        Autoplay session(driver(), options);
        session.run();
        ASSERT_FALSE(session.tally().failures.empty());
        EXPECT_NE(session.tally().failures.front().find("jigsaw not finished within 150 s; " +
                                                        std::string(c.fault)),
                  std::string::npos)
            << session.tally().failures.front();
        EXPECT_FALSE(session.passed());
    }
}
