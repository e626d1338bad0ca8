/*
 * Checks how the player's record is created, saved and loaded again, and how the helpers around it
 * compute positions, lists and dates and drive a music button. The tests share process-wide
 * singletons, so the fixture gives each one a sandbox for its files and drops the record before
 * and after it. A test acts on the record, then reloads the store or calls restart(), so that what
 * it reads next comes from the file and not from memory. Tests that change the clock, the frame
 * size or the audio backend set them again at their end.
 */
#include "assets/DesignSize.h"
#include "assets/ScrambledAssets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "screen/MusicButton.h"
#include "state/GameData.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tb::SettingsStore;

class GameDataTest : public ::testing::Test {
  protected:
    GameDataTest() { GameData::releaseShared(); }
    // A destructor body runs before the members are destroyed, so the record is released while the
    // sandbox still exists.
    ~GameDataTest() override { GameData::releaseShared(); }

    // A new process: the store and the singleton are loaded again from the file.
    GameData* restart() {
        // The order matters: creating a record reads the store, so the store is reloaded first,
        // and the log is cleared last so that it holds only the lines of the new start. Callers
        // must go on with the returned pointer, as the old record has been released.
        GameData::releaseShared();
        store.reload();
        tb::LogCapture::instance().clear();
        return GameData::sharedGameData();
    }
    // Works out the stored form of a coin count without the code under test. Each character is
    // XORed with the key byte at its index modulo 8, so "100" uses key bytes 0, 1 and 2. Applying
    // it twice gives the digits back.
    static std::string scrambledByKey(const std::string& digits) {
        std::string out = digits;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char>(out[i] ^ TAMBRE_COIN_KEY[i % 8]);
        return out;
    }

    // Declared before store, so the sandbox is set up before the fixture asks for the settings.
    iostate::Sandbox box;
    SettingsStore& store = SettingsStore::instance();
};

TEST_F(GameDataTest, FirstRunWritesTheDefaultRecord) {
    GameData* data = restart();
    EXPECT_EQ(tb::LogCapture::instance().lines(),
              (std::vector<std::string>{"GameData.sharedGameData. ", "GameData.init.isFirstTime=1 "}));
    // The log above shows the flag as 1 at the start of init; by the time the record is returned
    // it has been turned off.
    EXPECT_FALSE(data->getIsFirstTime());
    EXPECT_EQ(data->getCoin(), 100);
    EXPECT_TRUE(data->getBackGroundMusic());
    EXPECT_TRUE(data->getSound());

    store.reload(); // what reached the file
    EXPECT_TRUE(store.hasKey("isFirstTime"));
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(store.getBoolForKey("isFirstTime", true));
    // Two checks on purpose: the fixture's own XOR pins the format on disk, and the library's
    // encoder must agree with it.
    EXPECT_EQ(store.getStringForKey("coin"), scrambledByKey("100"));
    EXPECT_EQ(store.getStringForKey("coin"), EncrytionUtil::encrytInt(100));
    for (const char* zero : {"currRound", "highScore", "continueLoginDay", "data_lvl", "data_score",
                             "data_bullet", "data_history_max"}) {
        EXPECT_TRUE(store.hasKey(zero)) << zero;
        // With -1 as the fallback, a 0 proves that the key was written.
        EXPECT_EQ(store.getIntegerForKey(zero, -1), 0) << zero;
    }
    EXPECT_EQ(store.getIntegerForKey("taskFinished"), 1);
    EXPECT_TRUE(store.getBoolForKey("backGroundMusic"));
    EXPECT_TRUE(store.getBoolForKey("sound"));
    EXPECT_TRUE(store.hasKey("lastLoadDate"));
    EXPECT_FALSE(store.hasKey("scoreList"));

    tb::LogCapture::instance().clear();
    EXPECT_EQ(GameData::sharedGameData(), data); // one record, logged on every call
    EXPECT_EQ(tb::LogCapture::instance().lines(), std::vector<std::string>{"GameData.sharedGameData. "});
}

TEST_F(GameDataTest, SecondRunReadsEverythingBack) {
    GameData* data = restart();
    data->setBackGroundMusic(false);
    data->setCurrround(7);
    data->setCoin(-42);
    data->setTaskFinished(3);
    data->setHighScore(9);
    data->setLastLoadDate("2017_01_09");
    data->setContinueLoginDay(2);
    // The score list is set like the other fields, but it comes back empty after the restart:
    // Doflush leaves it out.
    data->setScoreList("never saved");
    data->dataLvl = 1;
    data->dataScore = 2;
    data->dataBullet = 3;
    data->dataHistoryMax = 44;
    data->Doflush();
    // Written straight to the store, past the record. It is the source of the levelStatus=1,2 log
    // line below, while levelSubSarts is never set and is logged empty.
    store.setStringForKey("levelStatus", "1,2");

    data = restart();
    EXPECT_EQ(tb::LogCapture::instance().lines(),
              (std::vector<std::string>{
                  "GameData.sharedGameData. ", "GameData.init.isFirstTime=0 ", "GameData.init.load.",
                  "GameData.init.load.coin=-42", "GameData.init.load.2", "GameData.init.load.3",
                  "GameData.init.load.levelStatus=1,2", "GameData.init.load.levelSubSarts="}));
    EXPECT_FALSE(data->getBackGroundMusic());
    EXPECT_TRUE(data->getSound());
    EXPECT_EQ(data->getCurrround(), 7);
    EXPECT_EQ(data->getCoin(), -42);
    EXPECT_EQ(data->getTaskFinished(), 3);
    EXPECT_EQ(data->getHighScore(), 9);
    EXPECT_EQ(data->getLastLoadDate(), "2017_01_09");
    EXPECT_EQ(data->getContinueLoginDay(), 2);
    EXPECT_EQ(data->getScoreList(), "");
    EXPECT_EQ(data->dataLvl, 1);
    EXPECT_EQ(data->dataScore, 2);
    EXPECT_EQ(data->dataBullet, 3);
    EXPECT_EQ(data->dataHistoryMax, 44);
}

TEST_F(GameDataTest, SettersStayInMemoryUntilDoflush) {
    GameData* data = restart();
    data->setCurrround(5);
    data->dataHistoryMax = 12;
    // Without Doflush the new record shows the zeros saved on the first run. The next line must
    // not restart again, as it looks at this same new record.
    EXPECT_EQ(restart()->getCurrround(), 0);
    EXPECT_EQ(GameData::sharedGameData()->dataHistoryMax, 0);
}

TEST_F(GameDataTest, SavedRecordWithoutCoinLoadsZero) {
    // The stored flag sends init down the loading path, so a missing coin becomes 0 and not the
    // 100 of a first run.
    store.setBoolForKey("isFirstTime", false);
    store.setIntegerForKey("currRound", 4);
    GameData* data = restart();
    EXPECT_EQ(data->getCoin(), 0);
    EXPECT_EQ(data->getCurrround(), 4);
    EXPECT_FALSE(data->getBackGroundMusic()); // missing switches read as the store's default
    EXPECT_TRUE(tb::LogCapture::instance().contains("GameData.init.load.coin=0"));
}

TEST_F(GameDataTest, DamagedSettingsFileStartsAFreshRecord) {
    // The broken file must be in place before restart(), whose reload reads it. Its content is
    // kept unchanged under the .damaged-1 name, and the defaults are then written to a new file.
    box.write("writable/UserDefault.xml", "<userDefaultRoot><entry key=");
    GameData* data = restart();
    EXPECT_EQ(data->getCoin(), 100);
    EXPECT_EQ(box.read("writable/UserDefault.xml.damaged-1"), "<userDefaultRoot><entry key=");
    store.reload();
    EXPECT_EQ(store.getStringForKey("coin"), EncrytionUtil::encrytInt(100));
}

TEST(GameDataHelpers, Get4sPointCorrectsNarrowOrNon540Areas) {
    struct Case {
        tb::Size visible;
        float x;
    };
    // The point starts at x 500 and is moved left by 120, to 380, unless the area is exactly 540
    // high and at least 855 wide. 854 and 855 test both sides of that limit, 960x600 fails on
    // height alone, and y never changes.
    for (const Case& c : std::vector<Case>{
             {{854, 540}, 380}, {{855, 540}, 500}, {{960, 540}, 500}, {{960, 600}, 380}, {{720, 540}, 380}}) {
        tb::Vec2 p = GameData::get4sPoint({500, 200}, c.visible, 120);
        EXPECT_EQ(p, tb::Vec2(c.x, 200)) << c.visible.width << "x" << c.visible.height;
    }
}

TEST_F(GameDataTest, AddNodeXFollowsTheVisibleWidth) {
    auto& director = tb::Director::instance();
    director.setDesignResolutionSize(DesignSize::WIDTH, DesignSize::HEIGHT);
    struct Case {
        float frameWidth, factor, x;
    };
    // The expected x is 100 + (frame width - 960) * factor: 1080 with 0.5 gives 100 + 60 = 160,
    // and 720 gives 100 - 120 = -20. A negative factor moves the node the other way, and at 960 it
    // stays put.
    for (const Case& c :
         std::vector<Case>{{1080, 0.5f, 160}, {720, 0.5f, -20}, {1080, -0.5f, 40}, {960, 0.5f, 100}}) {
        director.setFrameSize({c.frameWidth, 540});
        // The RefPtr takes its own reference before the pool is drained, so the node outlives the
        // drain and is freed at the end of the round.
        tb::RefPtr<tb::Node> node(tb::Node::create());
        tb::AutoreleasePool::instance().drain();
        node->setPosition(100, 30);
        GameData::sharedGameData()->AddNodeX(node.get(), c.factor);
        EXPECT_EQ(node->getPosition(), tb::Vec2(c.x, 30)) << c.frameWidth << " " << c.factor;
    }
    director.setFrameSize({960, 540});
}

TEST_F(GameDataTest, IntListCodec) {
    GameData* data = restart();
    const int values[] = {3, -1, 20};
    tb::LogCapture::instance().clear();
    EXPECT_TRUE(data->saveIntArray(values, "levelStatus", 3));
    EXPECT_EQ(store.getStringForKey("levelStatus"), "3,-1,20");
    EXPECT_TRUE(tb::LogCapture::instance().contains("saveIntArray(levelStatus =3,-1,20)"));
    // A count of 0 still writes the key, with an empty text. The fallback "x" below tells a stored
    // empty text from a missing one.
    EXPECT_TRUE(data->saveIntArray(values, "empty", 0));
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getStringForKey("empty", "x"), "");

    struct Case {
        std::string text;
        std::vector<int> values;
    };
    std::string longText;
    for (int i = 0; i < 150; ++i)
        longText += "10,"; // 450 characters: the first 399 are parsed
    // Empty pieces between commas are skipped, so "3,,20," gives two values. Other pieces are read
    // up to the first character that is not part of a number: " 7x" is 7, "abc" is 0. In the long
    // text, 399 characters at 3 per entry make 133 tens.
    for (const Case& c : std::vector<Case>{{"3,-1,20", {3, -1, 20}},
                                           {"3,,20,", {3, 20}},
                                           {",,", {}},
                                           {"", {}},
                                           {" 7x,abc,+5", {7, 0, 5}},
                                           {longText, std::vector<int>(133, 10)}}) {
        // The caller owns the array and frees it with delete[]. It carries no length, so only as
        // many elements as expected are compared, and for an empty list just the non-null pointer
        // is checked.
        std::unique_ptr<int[]> got(data->getIntArray(c.text));
        ASSERT_NE(got, nullptr) << c.text;
        EXPECT_EQ(std::vector<int>(got.get(), got.get() + c.values.size()), c.values) << c.text;
    }
}

TEST_F(GameDataTest, GetDateIsZeroPadded) {
    auto& clock = tb::Clock::instance();
    for (auto [text, date] :
         std::vector<std::pair<const char*, const char*>>{{"2017-01-09T08:30:00", "2017_01_09"},
                                                          {"2016-07-05T23:59:59", "2016_07_05"},
                                                          {"2020-12-31T00:00:00", "2020_12_31"}}) {
        // A text the clock cannot parse ends the test here, before a date is compared with the
        // wrong time.
        ASSERT_TRUE(clock.fixFromString(text));
        EXPECT_EQ(GameData::sharedGameData()->getDate(), date);
    }
    clock.unfix();
}

// The jigsaw's kind of music button: it stops the music when it shows the switch off.
TEST_F(GameDataTest, AMusicButtonStoppingWhenShownOffTogglesSavesAndFollowsTheSwitch) {
    // The button keeps only pictures that load: use the packaged ones.
    tb::FileLoader::instance().setAssetSource(
        std::make_unique<tb::DirectoryAssetSource>(TAMBRE_DEFAULT_ASSETS));
    ScrambledAssets::install();
    auto backend = std::make_unique<tb::RecordingAudioBackend>();
    // Taken before the move, since the audio engine owns the backend afterwards. The pointer may
    // be used until the last line of the test installs another backend.
    tb::RecordingAudioBackend* audio = backend.get();
    tb::AudioEngine::instance().setBackend(std::move(backend));
    restart();
    tb::RefPtr<tb::Button> button(tb::Button::create("comm/musicOn.kvrnt"));
    tb::AutoreleasePool::instance().drain();
    const MusicButton music(button.get(),
                            {.music = "music/bg.mp3", .flushBeforeToggle = false, .stopWhenShownOff = true});

    music.show(); // the saved switch: on
    EXPECT_EQ(button->normalFile(), "comm/musicOn.kvrnt");
    EXPECT_EQ(audio->musicFile(), "music/bg.mp3");
    EXPECT_TRUE(audio->musicLoops());

    music.tap(); // off, and saved at once
    EXPECT_EQ(button->normalFile(), "comm/musicOff.kvrnt");
    EXPECT_FALSE(audio->isMusicPlaying());
    // Reloading drops what is in memory, so the false below was saved by the tap itself, even with
    // flushBeforeToggle off.
    store.reload();
    EXPECT_FALSE(store.getBoolForKey("backGroundMusic", true));

    music.tap();
    EXPECT_EQ(button->normalFile(), "comm/musicOn.kvrnt");
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(restart()->getBackGroundMusic());
    tb::AudioEngine::instance().setBackend(std::make_unique<tb::RecordingAudioBackend>());
}

} // namespace
