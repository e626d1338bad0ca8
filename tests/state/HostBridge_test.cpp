/*
 * Exercises the calls between the game and its host in both directions. Outgoing calls go through
 * one shared channel, which finds a host method by class, name and signature. A method that is
 * found leaves a "host:" trace line, and one that is not makes the bridge log the text the caller
 * supplied. Tests install a host with use(), act through HostBridge or GameData, and compare the
 * shared trace and log in order. The last two tests go the other way, from a pause or resume code
 * to the audio engine.
 */
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "host/InProcessHost.h"
#include "state/GameData.h"
#include "state/HostBridge.h"
#include "tests/support/SoundTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// An entry is "class/path.method" without a signature, so one entry removes the method by name.
HostConfig missingConfig(std::set<std::string> missing) {
    HostConfig config;
    config.missing = std::move(missing);
    return config;
}

// Host lines and log lines, in order.
Lines hostAndLog() {
    Lines out;
    // The "host" prefix also lets "host-missing:" lines through, and "log: jni" takes both "jni:"
    // and "jni-java:" texts. Other trace lines are dropped, so GameData may trace more without
    // upsetting the comparison.
    for (const auto& line : tb::Trace::instance().lines())
        if (line.starts_with("host") || line.starts_with("log: jni")) out.push_back(line);
    return out;
}

class HostBridgeTest : public ::testing::Test {
  protected:
    // The channel holds the host by pointer, so the host must outlive the calls made through it.
    // Clearing comes last, so whatever was traced or logged up to this point stays out of the
    // expected lines.
    void use(InProcessHost& host) {
        HostBridge::setChannel(&host);
        tb::Trace::instance().clear();
        tb::LogCapture::instance().clear();
    }
    SoundTestEnv env;
};

TEST_F(HostBridgeTest, CallsPresentMethodsAndLogsMissingOnes) {
    InProcessHost host(missingConfig({"com/pp/sdk/KestPPUtil.showApp"}));
    use(host);
    EXPECT_TRUE(HostBridge::callVoid(HostClass::SDK, "showOrHideAd", "(I)V", {1002}, "no showOrHideAd"));
    EXPECT_FALSE(HostBridge::callVoid(HostClass::SDK, "showApp", "(Ljava/lang/String;)V",
                                      {std::string("com.korvanti.zoo")},
                                      "jni-java: showApp method not exist!"));
    // The 0 is a real answer from the host, not a failure value; the fallback text is passed but
    // does not get logged.
    EXPECT_EQ(
        HostBridge::callInt(HostClass::SDK, "getOpenday", "()I", "jni-java: getShowTime method not exist!"),
        0);
    // The missing attempt is traced before its log line, and without its string argument; a call
    // that goes through shows its argument after the signature.
    EXPECT_EQ(tb::Trace::instance().lines(),
              (Lines{"host: com/pp/sdk/KestPPUtil.showOrHideAd (I)V 1002",
                     "host-missing: com/pp/sdk/KestPPUtil.showApp (Ljava/lang/String;)V",
                     "log: jni-java: showApp method not exist!",
                     "host: com/pp/sdk/KestPPUtil.getOpenday ()I -> 0"}));
    // The capture keeps the bare text, while the trace puts "log: " in front of it.
    EXPECT_EQ(tb::LogCapture::instance().lines(), Lines{"jni-java: showApp method not exist!"});
}

TEST_F(HostBridgeTest, MissingQueryGivesNoValue) {
    InProcessHost host(missingConfig({"com/pp/sdk/KestPPUtil.getPkgType"}));
    use(host);
    // A missing query yields nullopt rather than 0, so callers can tell "no such method" from a
    // host that answered 0.
    EXPECT_EQ(
        HostBridge::callInt(HostClass::SDK, "getPkgType", "()I", "jni-java: getPkgType method not exist!"),
        std::nullopt);
    // A wrong signature is a different method.
    EXPECT_EQ(
        HostBridge::callInt(HostClass::SDK, "getOpenday", "()J", "jni-java: getShowTime method not exist!"),
        std::nullopt);
    EXPECT_EQ(tb::LogCapture::instance().lines(),
              (Lines{"jni-java: getPkgType method not exist!", "jni-java: getShowTime method not exist!"}));
    // Attempts on missing methods do not count as calls, even though they leave their mark in the
    // log.
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(HostBridgeTest, WithoutAChannelEveryMethodIsMissing) {
    // A null channel is a valid state: lookups fail and callers get their normal fallback instead
    // of a crash.
    HostBridge::setChannel(nullptr);
    EXPECT_FALSE(HostBridge::exists(HostClass::ACTIVITY, "info", "(I)V"));
    EXPECT_FALSE(HostBridge::callVoid(HostClass::ACTIVITY, "info", "(I)V", {1}, "missing info"));
    EXPECT_EQ(HostBridge::callInt(HostClass::SDK, "getOpenday", "()I", "missing getOpenday"), std::nullopt);
    // Three requests leave two lines, because exists() only asks and logs nothing.
    EXPECT_EQ(tb::LogCapture::instance().lines(), (Lines{"missing info", "missing getOpenday"}));
}

TEST_F(HostBridgeTest, ShowAdCallsInfoWithTheCode) {
    InProcessHost host;
    use(host);
    GameData::showAd(1001);
    GameData::showAd(1);
    // The code reaches the host unchanged, whether it is 1001 or 1.
    EXPECT_EQ(hostAndLog(), (Lines{"host: com/korvanti/tambre/PellowActivity.info (I)V 1001",
                                   "host: com/korvanti/tambre/PellowActivity.info (I)V 1"}));

    // Installing the second host replaces the first and clears the trace, so the two earlier calls
    // do not show up in the next comparison.
    InProcessHost bare(missingConfig({"com/korvanti/tambre/PellowActivity.info"}));
    use(bare);
    GameData::showAd(1002);
    EXPECT_EQ(hostAndLog(), (Lines{"host-missing: com/korvanti/tambre/PellowActivity.info (I)V",
                                   "log: jni-java: payProp method not exist!"}));
}

TEST_F(HostBridgeTest, ExitGameLeavesQuittingToTheHostsBackHandler) {
    InProcessHost host;
    int quits = 0;
    host.setQuitHandler([&quits] { ++quits; });
    use(host);
    GameData::sharedGameData()->ExitGame();
    // The log line, which says that the function exists, comes before the host line: ExitGame
    // looks the method up first and calls it afterwards.
    EXPECT_EQ(hostAndLog(), (Lines{"log: jni:此函数存在",
                                   "host: com/korvanti/tambre/PellowActivity.backButtonClicked ()V"}));
    EXPECT_EQ(quits, 1);
    // With a back handler present the decision to quit belongs to the host, so the director must
    // still be running after the handler has run once.
    EXPECT_FALSE(tb::Director::instance().hasEnded());
}

TEST_F(HostBridgeTest, ExitGameEndsTheEngineWithoutABackHandler) {
    InProcessHost host(missingConfig({"com/korvanti/tambre/PellowActivity.backButtonClicked"}));
    use(host);
    GameData::sharedGameData()->ExitGame();
    // The two log texts say that the function does not exist and that the call has finished. No
    // "host:" line appears, and the engine is ended directly instead.
    EXPECT_EQ(hostAndLog(), (Lines{"host-missing: com/korvanti/tambre/PellowActivity.backButtonClicked ()V",
                                   "log: jni:此函数不存在", "log: jni-java函数执行完毕"}));
    EXPECT_TRUE(tb::Director::instance().hasEnded());
}

TEST_F(HostBridgeTest, ControlSoundPausesOrResumesAfterTheMusicSwitch) {
    struct Case {
        int code;
        bool music;
        Lines audio;
    };
    // Code 0 pauses whatever the music switch says. Any other code tried here resumes, but only
    // with the music on: 7 acts like 1, and 1 with the music off touches nothing.
    const Case cases[] = {
        {0, true, {"music-pause", "effects-pause"}},   {0, false, {"music-pause", "effects-pause"}},
        {1, true, {"music-resume", "effects-resume"}}, {1, false, {}},
        {7, true, {"music-resume", "effects-resume"}},
    };
    for (const auto& c : cases) {
        // Each case compares the complete call list, so this relies on setSwitches leaving that
        // list empty for the next round.
        env.setSwitches(c.music, true);
        GameData::ControlSound(c.code);
        EXPECT_TRUE(tb::LogCapture::instance().contains("GameData::ControlSound  " + std::to_string(c.code)));
        EXPECT_EQ(env.audio().calls(), c.audio) << c.code << " music=" << c.music;
    }
}

TEST_F(HostBridgeTest, InProcessHostDeliversControlSoundToTheSameEntry) {
    InProcessHost host;
    env.setSwitches(true, true);
    // No channel is installed, since this direction runs from the host into the game and does not
    // pass through HostBridge.
    host.controlSound(0);
    host.controlSound(1);
    EXPECT_EQ(env.audio().calls(), (Lines{"music-pause", "effects-pause", "music-resume", "effects-resume"}));
}

} // namespace
