// The runner as a program: script on standard input or from a file, trace on standard output, the exit
// status.
#include "desktop/driver/ScriptInterpreter.h"
#include "desktop/driver/ScriptReader.h"
#include "desktop/driver/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs the built program in a process of its own through the shell and keeps its input, output and
// scripts in a temporary directory made for each test.
class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without this check a missing binary would show up in every test as a puzzling exit
        // status from the shell.
        ASSERT_TRUE(std::filesystem::exists(binary)) << "build tambre-headless first: " << binary;
        dir = TempDir::create("tambre-runner-test-");
        ASSERT_TRUE(dir);
    }

    // Only builds the path; the file need not exist. SetUp must have made the directory first.
    std::string file(const std::string& name) const { return dir->path() + "/" + name; }

    // Runs the runner with the arguments, the script on standard input.
    CommandResult runner(const std::string& args, const std::string& stdinText) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the shell opens the file.
        std::ofstream(file("stdin")) << stdinText;
        std::string command =
            binary + " " + args + " < " + file("stdin") + " > " + file("stdout") + " 2> " + file("stderr");
        CommandResult r;
        int raw = std::system(command.c_str());
        // The raw value is a wait status and has to be decoded. If the shell did not exit normally
        // the result is -1, which matches no status the tests expect.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = TestFiles::read(file("stdout"));
        r.err = TestFiles::read(file("stderr"));
        return r;
    }

    const std::string binary = TAMBRE_TEST_BINARY_DIR "/desktop/tambre-headless";
    std::optional<TempDir> dir;
};

TEST_F(HeadlessRunnerTest, PrintsTheTraceOfAScriptFromStandardInput) {
    CommandResult r = runner("--size 1080x540", "wait 0.1\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The leading line break in the searched text ties the match to the start of a trace line.
    EXPECT_NE(r.out.find("\nscene: running "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nnode 0 Scene tag=-1 pos=0,0 world=0,0 size=1080x540 "), std::string::npos)
        << r.out;
    EXPECT_EQ(r.err.find("log:"), std::string::npos) << "log lines go to the trace only";
}

TEST_F(HeadlessRunnerTest, ScriptFileWithAShot) {
    // The out folder does not exist yet, so the shot has to create it. The comment comes first to
    // show that it is skipped in a script file too.
    std::ofstream(file("script")) << "# a screenshot\nshot " << file("out/frame.png") << "\n";
    CommandResult r = runner("--size 320x180 --script " + file("script"), "");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_GT(std::filesystem::file_size(file("out/frame.png")), 0u);
}

TEST_F(HeadlessRunnerTest, FailingLineExitsNonZeroAfterItsErrorLine) {
    CommandResult r = runner("", "wait 0\njump\ndump\n");
    EXPECT_EQ(r.status, 1);
    // Searching from the second last character skips the final line break and finds the one before
    // the last line. If there is only one line, the search returns npos, and adding 1 wraps to 0,
    // which takes the whole output.
    std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    EXPECT_EQ(last, "error: line 2: unknown command: jump\n");
    EXPECT_EQ(r.out.find("node 0"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, EndOfTheEngineEndsTheRunWithSuccess) {
    // The main menu hands the back key to the host, whose default handler quits.
    CommandResult r = runner("", "key back\njump\n");
    // The unknown command after the back key would give status 1 if it were still read.
    EXPECT_EQ(r.status, 0) << r.out;
    // "scene: end" and its line break are 11 characters, so this compares the end of the output.
    EXPECT_EQ(r.out.substr(r.out.size() - 11), "scene: end\n");
}

TEST_F(HeadlessRunnerTest, WrongOptionsExitWithUsage) {
    CommandResult r = runner("--size big", "");
    // Status 2 stands for a run refused because of its options, while a failing script line gives
    // 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--size needs WxH, got big"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: tambre-headless"), std::string::npos) << r.err;
}

TEST_F(HeadlessRunnerTest, HelpListsTheOptionsAndEveryCommand) {
    for (const char* flag : {"--help", "-h"}) {
        CommandResult r = runner(flag, "");
        EXPECT_EQ(r.status, 0) << flag << r.err;
        EXPECT_TRUE(r.out.starts_with("usage: tambre-headless")) << r.out;
        EXPECT_NE(r.out.find("\n  --seed N "), std::string::npos) << r.out;
        // The names come from the interpreter's own table, so a command added there without a line
        // in the help fails here.
        for (const ScriptInterpreter::Command& c : ScriptInterpreter::commands())
            EXPECT_NE(r.out.find("\n  " + std::string(c.name)), std::string::npos) << c.name;
        EXPECT_EQ(r.out.find("scene:"), std::string::npos) << "nothing runs";
    }
}

// Paths whose status the file system cannot read, a script that is a folder, and assets that are
// not there: a clear message on standard error and status 2, never an abort.
TEST_F(HeadlessRunnerTest, UnusablePathsExitWithAMessage) {
    // The two links point at each other, so resolving either never ends and the system reports too
    // many levels. Creating a link does not need its target to exist, so the order does not
    // matter.
    std::filesystem::create_symlink(file("loop-b"), file("loop-a"));
    std::filesystem::create_symlink(file("loop-a"), file("loop-b"));
    // 300 characters exceed the 255 bytes that common file systems allow for one name.
    const std::string tooLong = file(std::string(300, 'n'));
    const struct {
        std::string args, message;
    } cases[] = {
        {"--writable " + file("loop-a"),
         "--writable " + file("loop-a") + ": Too many levels of symbolic links"},
        {"--assets " + file("loop-a") + "/x", "--assets " + file("loop-a") + "/x: Too many levels"},
        {"--writable " + tooLong, "File name too long"},
        {"--assets " + tooLong, "File name too long"},
        {"--script " + dir->path(), "cannot read the script " + dir->path() + ": it is a folder"},
        {"--assets " + file("nowhere"), "no assets folder at " + file("nowhere")},
        {"--assets " + file("empty"), "the assets folder " + file("empty") + " is empty"},
        {"--assets " + file("garbage.zip"), "cannot read the assets archive " + file("garbage.zip") + ": "},
    };
    // The table above only needs the names of these two, but they must exist before the loop
    // starts. "nowhere" is never created, which is its case.
    std::filesystem::create_directories(file("empty"));
    std::ofstream(file("garbage.zip")) << "not a zip archive";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        CommandResult r = runner(c.args, "wait 0\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(HeadlessRunnerTest, AShotThatCannotBeWrittenFailsTheRun) {
    // On Linux /dev/full opens normally and refuses every write for lack of space, so this reaches
    // a failure while writing rather than while opening.
    CommandResult r = runner("", "shot /dev/full\n");
    EXPECT_EQ(r.status, 1);
    // The reason from the system appears in the log line, and the error line then names the
    // command and its place in the script.
    EXPECT_NE(r.out.find("log: Screenshot: cannot write /dev/full: No space left on device\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("error: line 1: shot: cannot write /dev/full\n"), std::string::npos) << r.out;
}

// A script too large, a line too long or a stream without end stops the run with a message and
// status 2, without holding the script in memory; the lines before a long line have run.
TEST_F(HeadlessRunnerTest, ScriptsPastTheCapsStopWithAMessage) {
    std::ofstream(file("sparse")).close();
    // The file claims 1 GiB but takes up hardly any disk space. That is well above the cap of
    // 16777216 bytes, so the size alone must get it refused.
    std::filesystem::resize_file(file("sparse"), uintmax_t(1) << 30);
    // One byte over the limit, and a comment at that, so the length counts even for lines that do
    // nothing.
    std::ofstream(file("long")) << "dump\n" << std::string(ScriptReader::MAX_LINE_BYTES + 1, '#') << "\n";
    // /dev/zero never yields a line break, so its first line would grow forever without the limit
    // on line length. The last row checks the same limit on standard input.
    const struct {
        std::string args, stdinText, message;
        bool ran; // the first line ran
    } cases[] = {
        {"--script /dev/zero", "", "line 1 of the script is longer than 4096 bytes", false},
        {"--script " + file("sparse"), "", file("sparse") + ": the script is larger than 16777216 bytes",
         false},
        {"--script " + file("long"), "", "line 2 of the script is longer than 4096 bytes", true},
        {"", "dump\n" + std::string(5000, 'x'), "line 2 of the script is longer than 4096 bytes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        CommandResult r = runner(c.args, c.stdinText);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Where the dump comes before the long line, its root node must be in the output, which
        // shows that lines run as they are read and not after the whole script has been checked.
        EXPECT_EQ(r.out.find("node 0") != std::string::npos, c.ran) << r.out;
    }
}

} // namespace

TEST_F(HeadlessRunnerTest, TheScriptsHeaderGivesOptionsThatTheCommandLineOverrides) {
    // The options count even though another comment stands above them. 1024x768 gives a view of
    // 1024 / 768 * 540 = 720 by 540.
    std::ofstream(file("script")) << "# made by hand\n#! --size 1024x768 --seed 3\nwait 0.1\ndump\n";
    CommandResult r = runner("--script " + file("script"), "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nnode 0 Scene tag=-1 pos=0,0 world=0,0 size=720x540 "), std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "");
    // A replay at another size than the script's may play differently, and says so.
    for (const char* size : {"960x540", "1024x768"}) {
        SCOPED_TRACE(size);
        r = runner(std::string("--size ") + size + " --script " + file("script"), "");
        EXPECT_EQ(r.status, 0);
        // The first digit tells the two sizes apart: 960x540 overrides the header, while 1024x768
        // repeats it and must give the same view as before.
        EXPECT_NE(r.out.find(std::string("\nnode 0 Scene tag=-1 pos=0,0 world=0,0 size=") +
                             (size[0] == '9' ? "960x540 " : "720x540 ")),
                  std::string::npos)
            << r.out;
        // The warning appears only when the sizes differ, so naming the recorded size again leaves
        // standard error empty.
        EXPECT_EQ(r.err, size[0] == '9'
                             ? "tambre-headless: the script was recorded at 1024x768 and replays at "
                               "960x540, where its touches may land elsewhere and the run play "
                               "differently\n"
                             : "");
    }
    // A header may not name another script, and such a line is refused like a wrong option, with
    // status 2.
    std::ofstream(file("bad")) << "#! --script elsewhere\nwait 0.1\n";
    r = runner("--script " + file("bad"), "");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("header line"), std::string::npos) << r.err;
}

// What the autoplay played, wrong moves included, replays to the same trace line for line; and so
// does a script run with --record.
TEST_F(HeadlessRunnerTest, ARecordedRunReplaysToTheSameTrace) {
    // The back button only writes a log line here, so an autoplay that presses it does not end the
    // run early.
    std::ofstream(file("host.json")) << "{\"backButton\": \"log\"}";
    CommandResult played = runner("--autoplay 4 --size 1024x768 --seed 9 --mistakes 20 --host-config " +
                                      file("host.json") + " --record " + file("autoplay.script"),
                                  "");
    // The closing report belongs to the autoplay and not to the trace, so it is cut off before the
    // comparison with the replay.
    std::string trace = played.out.substr(0, played.out.find("autoplay: "));
    EXPECT_NE(played.out.find("\nautoplay: taps "), std::string::npos) << played.out;
    // Size, seed and host settings are not passed again; the recorded script has to carry whatever
    // the replay needs to match.
    CommandResult replayed = runner("--script " + file("autoplay.script"), "");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, trace);
    // Guards against two equal but nearly empty traces, which would prove little.
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 500);

    // The clock is given only for the recording, and the drag checks that a command lasting
    // several frames is recorded with its timing.
    CommandResult scripted =
        runner("--clock 2026-06-01T09:00:00 --record " + file("again.script"),
               "wait 1\ntap-tag 10\nwait 5\ntap-tag 206\ndrag 10 10 300 300 0.2\nkey back\nwait 1\n");
    CommandResult again = runner("--script " + file("again.script"), "");
    EXPECT_EQ(again.out, scripted.out);
}

TEST_F(HeadlessRunnerTest, WithoutAServerTheLobbyAsksOneNothingCanListenOn) {
    CommandResult r = runner("", "wait 1\ntap 900 270\nwait 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("log: loadNetApp.request  server=http://127.0.0.1:0\n"), std::string::npos) << r.out;
    // Nothing can listen on port 0, so the request must fail by itself, with status 0, within the
    // second that the script waits and without any real server.
    EXPECT_NE(r.out.find("http: response 0 0 http://127.0.0.1:0/"), std::string::npos) << r.out;
}

TEST_F(HeadlessRunnerTest, HostBackChoosesWhetherTheMenusBackKeyEndsTheRun) {
    // The first back key is only logged and the run goes on. After the switch to quit, the same
    // key ends it, so the unknown last command is never reached.
    CommandResult r = runner("", "host-back log\nkey back\nwait 0.1\nhost-back quit\nkey back\njump\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("log: PellowActivity.backButtonClicked: kiosk host, not quitting\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 11), "scene: end\n");
    // An unknown choice fails as a script line, with status 1, and not as a wrong option.
    EXPECT_EQ(runner("", "host-back maybe\n").status, 1);
}
