/*
 * Exercises a host that answers static method calls, named by JNI-style class, method and
 * signature, inside the test process, and the JSON configuration that shapes its answers. Text or
 * a file becomes a HostConfig, where faults turn into log lines and default values; the config
 * then decides what an InProcessHost returns, treats as missing or does on the back button.
 * Results are observed through returned values, the recorded calls, the handlers and two
 * process-wide singletons, the log capture and the trace. Because those singletons outlive a
 * single host, the fixture resets the engine around each test, and loops clear them before the
 * step they measure.
 */
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "host/HostConfig.h"
#include "host/InProcessHost.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;
constexpr const char* ACTIVITY = "com/korvanti/tambre/PellowActivity";
constexpr const char* SDK = "com/pp/sdk/KestPPUtil";

// The answers a config holds when nothing valid overrides them. Tests of rejected input compare
// the whole map, so an extra or lost key fails as well as a changed value.
const std::map<std::string, int> DEFAULT_ANSWERS{
    {"getOpenday", 0}, {"getPkgType", 1}, {"IsShowCommAgent", 1}};

// Several tests compare complete logs and traces, so lines left by one test would fail the next.
// The reset before covers state from elsewhere in the process, the one after keeps this test's
// state from leaking out.
class InProcessHostTest : public ::testing::Test {
  protected:
    void SetUp() override { tb::EngineRuntime::reset(); }
    void TearDown() override { tb::EngineRuntime::reset(); }
};

// Each value given differs from its default (3 against 0, 2 against 1, 0 against 1, Log against
// Quit), so no check can pass on defaults alone. The empty log at the end shows that valid input
// is accepted without remark.
TEST_F(InProcessHostTest, ConfigGivesAnswersMissingMethodsAndBackButton) {
    const HostConfig config = HostConfig::parse(R"({
        "answers": { "getOpenday": 3, "getPkgType": 2, "IsShowCommAgent": 0 },
        "missing": [ "com/korvanti/tambre/PellowActivity.backButtonClicked", "com/pp/sdk/KestPPUtil.getPkgType" ],
        "backButton": "log" })");
    EXPECT_EQ(config.answers,
              (std::map<std::string, int>{{"getOpenday", 3}, {"getPkgType", 2}, {"IsShowCommAgent", 0}}));
    EXPECT_EQ(config.missing, (std::set<std::string>{"com/korvanti/tambre/PellowActivity.backButtonClicked",
                                                     "com/pp/sdk/KestPPUtil.getPkgType"}));
    EXPECT_EQ(config.backButton, HostConfig::BackButton::Log);
    EXPECT_TRUE(tb::LogCapture::instance().lines().empty());
}

// Answers are merged key by key: giving getOpenday alone must not drop the other two, as replacing
// the whole map would.
TEST_F(InProcessHostTest, ConfigDefaultsFillWhatIsNotGiven) {
    const HostConfig config = HostConfig::parse(R"({ "answers": { "getOpenday": 5 } })");
    EXPECT_EQ(config.answers,
              (std::map<std::string, int>{{"getOpenday", 5}, {"getPkgType", 1}, {"IsShowCommAgent", 1}}));
    EXPECT_TRUE(config.missing.empty());
    EXPECT_EQ(config.backButton, HostConfig::BackButton::Quit);
}

TEST_F(InProcessHostTest, MalformedConfigIsLoggedAndLeavesDefaults) {
    // From top to bottom: no text, truncated text, a root that is no object, a wrong type for each
    // setting, answers that are a string, a fraction, too large for a 32-bit int or of an unknown
    // name, and finally wrong list entries with an unknown word for the back button.
    const char* texts[] = {
        "",
        "{ \"answers\": ",
        "[1, 2]",
        R"({ "answers": [1], "missing": "com/pp/sdk/KestPPUtil.showApp", "backButton": 1 })",
        R"({ "answers": { "getOpenday": "7", "getPkgType": 1.5, "IsShowCommAgent": 99999999999, "other": 1 } })",
        R"({ "missing": [ 5, null ], "backButton": "explode" })",
    };
    for (const char* text : texts) {
        // Without this, lines logged for an earlier text would satisfy the last check even if the
        // current text were accepted silently.
        tb::LogCapture::instance().clear();
        const HostConfig config = HostConfig::parse(text);
        EXPECT_EQ(config.answers, DEFAULT_ANSWERS) << text;
        EXPECT_TRUE(config.missing.empty()) << text;
        EXPECT_EQ(config.backButton, HostConfig::BackButton::Quit) << text;
        EXPECT_FALSE(tb::LogCapture::instance().lines().empty()) << text;
    }
}

TEST_F(InProcessHostTest, ConfigFileIsReadAndAnUnreadableOneGivesDefaults) {
    // The process id keeps test processes running at the same time from sharing one file.
    const auto path =
        std::filesystem::temp_directory_path() / ("tambre-host-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before load opens it.
    std::ofstream(path) << R"({ "answers": { "getOpenday": 9 }, "backButton": "log" })";
    const HostConfig config = HostConfig::load(path.string());
    EXPECT_EQ(config.answers.at("getOpenday"), 9);
    EXPECT_EQ(config.backButton, HostConfig::BackButton::Log);
    // Leaves the path free twice over: the next load must find nothing there, and mkfifo further
    // down fails if the name still exists.
    std::filesystem::remove(path);

    const HostConfig fallback = HostConfig::load(path.string());
    EXPECT_EQ(fallback.answers, DEFAULT_ANSWERS);
    EXPECT_TRUE(tb::LogCapture::instance().contains("host config: cannot read " + path.string() +
                                                    " (No such file or directory), using the defaults"));

    // Only a regular file of at most 1 MiB is read (a FIFO would block, a device never end).
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(HostConfig::load(path.string()).answers, DEFAULT_ANSWERS);
    EXPECT_TRUE(tb::LogCapture::instance().contains("host config: cannot read " + path.string() +
                                                    " (not a regular file), using the defaults"));
    // The FIFO has to go first, since opening it for writing would block with no reader at the
    // other end.
    std::filesystem::remove(path);
    // The x's alone reach the limit and the JSON around them passes it. The text is otherwise
    // valid and would give one missing entry, so an empty set proves it was not used.
    std::ofstream(path) << R"({ "missing": [")" << std::string(HostConfig::MAX_FILE_BYTES, 'x') << R"("] })";
    EXPECT_TRUE(HostConfig::load(path.string()).missing.empty());
    EXPECT_TRUE(tb::LogCapture::instance().contains("host config: cannot read " + path.string() +
                                                    " (larger than 1048576 bytes), using the defaults"));
    std::filesystem::remove(path);
}

// A number beyond the range of a double costs only its own entry, and every fault is named as it is.
TEST_F(InProcessHostTest, ConfigKeepsValidEntriesAroundNumbersOutOfRange) {
    // Byte positions count from 0: in the first text the number starts after 29 characters. Range
    // faults are logged in text order and before any complaint about an answer, even under the
    // unused key "x". The last text is different: it breaks off after 31 characters, hence column
    // 32, and a syntax error discards everything, including the getOpenday of 3 already read.
    struct Case {
        const char* text;
        std::map<std::string, int> answers;
        size_t missing;
        std::vector<std::string> logged;
    } cases[] = {
        {R"({ "answers": { "getOpenday": 1e400, "getPkgType": 2 }, "missing": [ "a.b" ] })",
         {{"getOpenday", 0}, {"getPkgType", 2}, {"IsShowCommAgent", 1}},
         1,
         {"host config: the number 1e400 at byte 29 is out of range, read as null",
          "host config: answer of \"getOpenday\" is not an int, ignored"}},
        {R"({ "answers": { "getPkgType": -1e999, "IsShowCommAgent": 0 }, "x": [1e400, 2e400] })",
         {{"getOpenday", 0}, {"getPkgType", 1}, {"IsShowCommAgent", 0}},
         0,
         {"host config: the number -1e999 at byte 29 is out of range, read as null",
          "host config: the number 1e400 at byte 67 is out of range, read as null",
          "host config: the number 2e400 at byte 74 is out of range, read as null",
          "host config: answer of \"getPkgType\" is not an int, ignored"}},
        {R"({ "answers": { "getOpenday": 3 )",
         {{"getOpenday", 0}, {"getPkgType", 1}, {"IsShowCommAgent", 1}},
         0,
         {"host config: not valid JSON ([json.exception.parse_error.101] parse error at line 1, column 32: "
          "syntax error while parsing object - unexpected end of input; expected '}'), using the defaults"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tb::LogCapture::instance().clear();
        const HostConfig config = HostConfig::parse(c.text);
        EXPECT_EQ(config.answers, c.answers);
        EXPECT_EQ(config.missing.size(), c.missing);
        // Compares the whole log, so order counts and an additional line fails too.
        EXPECT_EQ(tb::LogCapture::instance().lines(), c.logged);
    }
}

TEST_F(InProcessHostTest, KnowsTheHostsMethodTable) {
    InProcessHost host;
    struct Method {
        const char *cls, *name, *sig;
        bool present;
    };
    // The absent entries near the end mostly change one part of a known method: another signature,
    // or the other class. A match on the name alone would therefore wrongly accept them.
    const Method table[] = {
        {ACTIVITY, "info", "(I)V", true},
        {ACTIVITY, "backButtonClicked", "()V", true},
        {SDK, "showOrHideAd", "(I)V", true},
        {SDK, "showApp", "(Ljava/lang/String;)V", true},
        {SDK, "disableExitDialog", "(I)V", true},
        {SDK, "getOpenday", "()I", true},
        {SDK, "getPkgType", "()I", true},
        {SDK, "IsShowCommAgent", "()I", true},
        {SDK, "showCommAgent", "(I)V", true},
        {SDK, "showPrivcyDlg", "(I)V", true},
        {ACTIVITY, "info", "(J)V", false},
        {SDK, "info", "(I)V", false},
        {ACTIVITY, "showApp", "(Ljava/lang/String;)V", false},
        {SDK, "payProp", "(I)V", false},
        {"com/other/Host", "getOpenday", "()I", false},
    };
    for (const auto& m : table) {
        tb::Trace::instance().clear();
        EXPECT_EQ(host.hasStaticMethod(m.cls, m.name, m.sig), m.present)
            << m.cls << "." << m.name << " " << m.sig;
        // A query is not silent: asking for an absent method itself writes one host-missing line,
        // while asking for a present one writes nothing.
        const Lines expected =
            m.present ? Lines{} : Lines{std::string("host-missing: ") + m.cls + "." + m.name + " " + m.sig};
        EXPECT_EQ(tb::Trace::instance().lines(), expected);
    }
}

// Void calls trace their arguments, int calls trace "->" and the answer. Both kinds go into
// calls() in the order made, which the indexes below rely on.
TEST_F(InProcessHostTest, TracesAndKeepsEveryCall) {
    InProcessHost host;
    host.callStaticVoid(ACTIVITY, "info", "(I)V", {1001});
    host.callStaticVoid(SDK, "showApp", "(Ljava/lang/String;)V", {std::string("com.korvanti.zoo")});
    EXPECT_EQ(host.callStaticInt(SDK, "getOpenday", "()I"), 0);
    EXPECT_EQ(host.callStaticInt(SDK, "getPkgType", "()I"), 1);
    EXPECT_EQ(host.callStaticInt(SDK, "IsShowCommAgent", "()I"), 1);
    host.callStaticVoid(SDK, "disableExitDialog", "(I)V", {-1});
    EXPECT_EQ(tb::Trace::instance().lines(),
              (Lines{"host: com/korvanti/tambre/PellowActivity.info (I)V 1001",
                     "host: com/pp/sdk/KestPPUtil.showApp (Ljava/lang/String;)V com.korvanti.zoo",
                     "host: com/pp/sdk/KestPPUtil.getOpenday ()I -> 0",
                     "host: com/pp/sdk/KestPPUtil.getPkgType ()I -> 1",
                     "host: com/pp/sdk/KestPPUtil.IsShowCommAgent ()I -> 1",
                     "host: com/pp/sdk/KestPPUtil.disableExitDialog (I)V -1"}));
    // Must be an ASSERT: with fewer records the indexing below would run past the end.
    ASSERT_EQ(host.calls().size(), 6u);
    EXPECT_EQ(host.calls()[1].name, "showApp");
    EXPECT_EQ(host.calls()[1].args, (std::vector<HostChannel::Arg>{std::string("com.korvanti.zoo")}));
    // A void call has no result at all, which is distinct from an int call that answered 0.
    EXPECT_EQ(host.calls()[0].result, std::nullopt);
    EXPECT_EQ(host.calls()[3].result, 1);
}

TEST_F(InProcessHostTest, MissingMethodsAreNotCalled) {
    HostConfig config;
    // Entries here are class and method joined by a dot, without a signature, although the trace
    // lines below do show it.
    config.missing = {"com/pp/sdk/KestPPUtil.getOpenday", "com/pp/sdk/KestPPUtil.showPrivcyDlg"};
    InProcessHost host(config);
    // A missing int method yields 0, which is also the default answer of getOpenday. The return
    // value thus proves little here; the trace and the empty call list show that nothing was
    // called.
    EXPECT_EQ(host.callStaticInt(SDK, "getOpenday", "()I"), 0);
    host.callStaticVoid(SDK, "showPrivcyDlg", "(I)V", {1});
    EXPECT_EQ(tb::Trace::instance().lines(),
              (Lines{"host-missing: com/pp/sdk/KestPPUtil.getOpenday ()I",
                     "host-missing: com/pp/sdk/KestPPUtil.showPrivcyDlg (I)V"}));
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(InProcessHostTest, AnswersChangeAtRunTime) {
    InProcessHost host;
    EXPECT_TRUE(host.setAnswer("getOpenday", 4));
    EXPECT_EQ(host.callStaticInt(SDK, "getOpenday", "()I"), 4);
    // An empty answer makes the method missing, yet its name stays settable: the next setAnswer
    // succeeds and brings it back. A void method or an unknown name is refused with false.
    EXPECT_TRUE(host.setAnswer("getOpenday", std::nullopt));
    EXPECT_FALSE(host.hasStaticMethod(SDK, "getOpenday", "()I"));
    EXPECT_TRUE(host.setAnswer("getOpenday", -2));
    EXPECT_EQ(host.callStaticInt(SDK, "getOpenday", "()I"), -2);
    EXPECT_FALSE(host.setAnswer("showApp", 1));
    EXPECT_FALSE(host.setAnswer("nothing", 1));
}

TEST_F(InProcessHostTest, BackButtonQuitsOrOnlyLogs) {
    for (auto mode : {HostConfig::BackButton::Quit, HostConfig::BackButton::Log}) {
        HostConfig config;
        config.backButton = mode;
        InProcessHost host(config);
        int quits = 0;
        host.setQuitHandler([&quits] { ++quits; });
        tb::LogCapture::instance().clear();
        host.callStaticVoid(ACTIVITY, "backButtonClicked", "()V", {});
        // The modes exclude each other: Quit runs the handler once and logs nothing, Log leaves
        // the handler alone and writes to the log.
        EXPECT_EQ(quits, mode == HostConfig::BackButton::Quit ? 1 : 0);
        EXPECT_EQ(tb::LogCapture::instance().lines().empty(), mode == HostConfig::BackButton::Quit);
    }
    // Quit is the default mode, so this call reaches for a handler that was not set. It must get
    // through regardless and still be recorded.
    InProcessHost noHandler;
    noHandler.callStaticVoid(ACTIVITY, "backButtonClicked", "()V", {});
    EXPECT_EQ(noHandler.calls().size(), 1u);
}

TEST_F(InProcessHostTest, StorePagesFollowTheTemplateForPackageNamesOnly) {
    HostConfig config = HostConfig::parse(R"({ "storeUrl": "https://store.example/app?id=%s&ref=kids" })");
    EXPECT_EQ(config.storePage("com.korvanti.zoo"), "https://store.example/app?id=com.korvanti.zoo&ref=kids");
    // Refused are names with a single part, an empty part or a part starting with a digit, and
    // names with characters such as "&", "/" or "%" that could alter the address built from the
    // template.
    for (const char* bad : {"", "zoo", "com..zoo", ".com.zoo", "com.zoo.", "com.1zoo", "com.zoo&x=1",
                            "com.zoo/../x", "com.zoo%s"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(config.storePage(bad));
    }
    // A template that is no http(s) address or lacks its single "%s" keeps the default.
    for (const char* bad : {"file:///tmp/%s", "https://store.example/", "https://s.example/%s/%s",
                            "https://s.example/%d?%s", "javascript:%s"}) {
        SCOPED_TRACE(bad);
        // The text is valid JSON in each case, so only the template's content can cause the
        // refusal. "%d" beside a good "%s" is enough for it.
        const HostConfig kept = HostConfig::parse(std::string(R"({ "storeUrl": ")") + bad + R"(" })");
        EXPECT_EQ(kept.storeUrl, HostConfig().storeUrl);
    }
}

// A relative path is resolved against the directory of the config file, an absolute one is kept.
// Neither text file is created here, so load must not depend on their existence.
TEST_F(InProcessHostTest, DialogTextsAreFoundBesideTheConfigFile) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("host-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/host.json")
        << R"({ "privacyText": "texts/privacy.txt", "agreementText": "/abs/a.txt" })";
    const HostConfig config = HostConfig::load(dir + "/host.json");
    EXPECT_EQ(config.privacyFile, dir + "/texts/privacy.txt");
    EXPECT_EQ(config.agreementFile, "/abs/a.txt");
    std::filesystem::remove_all(dir);
}

TEST_F(InProcessHostTest, TheCallHandlerSeesVoidCallsButNotQueriesOrTheBackButton) {
    InProcessHost host;
    std::vector<std::string> seen;
    host.setCallHandler([&seen](const InProcessHost::Call& call) { seen.push_back(call.name); });
    host.setQuitHandler([] {});
    host.callStaticVoid(SDK, "showApp", "(Ljava/lang/String;)V", {std::string("a.b")});
    host.callStaticInt(SDK, "getPkgType", "()I");
    host.callStaticVoid(ACTIVITY, "backButtonClicked", "()V", {});
    host.callStaticVoid(SDK, "showPrivcyDlg", "(I)V", {1});
    // A lobby record without a package name: nothing to open.
    tb::LogCapture::instance().clear();
    // An empty name is stopped before the call handler and logged instead, so showApp appears once
    // in the handler's list. The call is still recorded, which makes five in calls() against two
    // seen.
    host.callStaticVoid(SDK, "showApp", "(Ljava/lang/String;)V", {std::string()});
    EXPECT_EQ(seen, (std::vector<std::string>{"showApp", "showPrivcyDlg"}));
    EXPECT_EQ(tb::LogCapture::instance().lines(), Lines{InProcessHost::NO_APP});
    EXPECT_EQ(host.calls().size(), 5u);
}

// The calls of one case: "disable N", "lobby N" (showOrHideAd), "info N", "frame" (one step of the
// engine) and "back" (backButtonClicked).
TEST_F(InProcessHostTest, OnlyTheQuitQuestionThatComesWithTheLobbysClosingIsSkipped) {
    // A back is skipped only if the last "disable" was 1, a "lobby 1002" followed it, and no frame
    // passed since. The skip serves one back, and the first closing uses up the disable: in the
    // fourth case a second closing after a frame no longer skips. Frames before the closing do not
    // matter, as the fifth case shows, and "info 1002" does not count as a closing.
    struct Case {
        std::vector<std::string> calls;
        int quits;
    } cases[] = {
        {{"disable 1", "lobby 1001", "lobby 1002", "back"}, 0},
        {{"disable 1", "lobby 1001", "lobby 1002", "back", "back"}, 1},
        {{"disable 1", "lobby 1001", "lobby 1002", "frame", "back"}, 1},
        {{"disable 1", "lobby 1001", "lobby 1002", "frame", "lobby 1001", "lobby 1002", "back"}, 1},
        {{"disable 1", "lobby 1001", "frame", "frame", "lobby 1001", "lobby 1002", "back"}, 0},
        {{"lobby 1001", "lobby 1002", "back"}, 1},
        {{"disable 0", "lobby 1001", "lobby 1002", "back"}, 1},
        {{"disable 1", "disable 0", "lobby 1002", "back"}, 1},
        {{"disable 1", "lobby 1001", "back"}, 1},
        {{"disable 1", "info 1002", "back"}, 1},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& call : c.calls)
            name += call + "; ";
        SCOPED_TRACE(name);
        // The cases share one test, so the fixture's reset runs only before the first; each needs
        // its own to start without leftover engine state.
        tb::EngineRuntime::reset();
        InProcessHost host;
        int quits = 0;
        host.setQuitHandler([&quits] { ++quits; });
        tb::LogCapture::instance().clear();
        for (const std::string& call : c.calls) {
            // "lobby 1001" splits into "lobby" and 1001. For "back" no space is found, so substr
            // takes the whole word and n stays 0.
            const std::string verb = call.substr(0, call.find(' '));
            const int n =
                call.find(' ') == std::string::npos ? 0 : std::stoi(call.substr(call.find(' ') + 1));
            if (verb == "disable") host.callStaticVoid(SDK, "disableExitDialog", "(I)V", {n});
            if (verb == "lobby") host.callStaticVoid(SDK, "showOrHideAd", "(I)V", {n});
            if (verb == "info") host.callStaticVoid(ACTIVITY, "info", "(I)V", {n});
            if (verb == "frame") tb::Director::instance().step(1.0 / 60);
            if (verb == "back") host.callStaticVoid(ACTIVITY, "backButtonClicked", "()V", {});
        }
        EXPECT_EQ(quits, c.quits);
        const Lines& logged = tb::LogCapture::instance().lines();
        // Each back either quits or logs one skip. In the second case two backs and one quit leave
        // exactly one SKIPPED line.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), LobbyBackSkip::SKIPPED),
                  std::count(c.calls.begin(), c.calls.end(), "back") - c.quits);
    }
}

} // namespace
