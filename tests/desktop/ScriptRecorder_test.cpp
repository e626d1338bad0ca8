// The recorder writes what is played as script lines that read back to the same frames and points.
#include "desktop/driver/RunOptions.h"
#include "desktop/driver/ScriptArgs.h"
#include "desktop/driver/ScriptInterpreter.h"
#include "desktop/driver/ScriptRecorder.h"
#include "desktop/driver/TempDir.h"
#include "engine/scene/Director.h"
#include "host/InProcessHost.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The recorded script without the lines that start with #, such as the header, so the tests
// compare commands only.
std::vector<std::string> body(const ScriptRecorder& r) {
    std::vector<std::string> out;
    std::string text = r.text();
    for (size_t start = 0; start < text.size();) {
        // Needs a newline at the end of the last line too: the next start is computed from the
        // position found here.
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (!line.starts_with("#")) out.push_back(line);
        start = end + 1;
    }
    return out;
}

TEST(ScriptRecorderTest, WaitsReadBackToTheirFrames) {
    // The recorder may split a count over several waits as long as their frames add up to it
    // exactly. The last value, 86400 * 60 + 5 = 5184005 frames, is a day at 60 frames a second and
    // five frames more.
    for (long frames : {1L, 7L, 59L, 61L, 3599L, 35999L, 86400L * 60 + 5}) {
        ScriptRecorder r{RunOptions{}};
        r.frames(frames);
        long total = 0;
        for (const std::string& line : body(r)) {
            ScriptInterpreter::Words w = ScriptInterpreter::words(line);
            ASSERT_EQ(w.size(), 2u) << line;
            ASSERT_EQ(w[0], "wait");
            double s = 0;
            std::from_chars(w[1].data(), w[1].data() + w[1].size(), s);
            // Each wait must also be a duration that the script commands accept, or the recording
            // could not be replayed.
            EXPECT_FALSE(ScriptArgs::durationProblem(w, 1, s)) << line;
            total += ScriptArgs::frames(s);
        }
        EXPECT_EQ(total, frames);
    }
}

TEST(ScriptRecorderTest, TouchesKeepTheirPointsAndATapIsOneLine) {
    ScriptRecorder r{RunOptions{}};
    const tb::Vec2 odd{123.456789f, 0.1f};
    r.touch("down", odd);
    r.frames(1);
    // Down and up at one point with a single frame between them become one tap line; that frame is
    // part of the tap, so no wait is written for it.
    r.touch("up", odd); // a tap
    r.touch("down", {10, 20});
    // Two frames are 2 / 60 s, written as 0.033333; the single frame further down is 0.016667.
    r.frames(2);
    r.touch("up", {10, 20}); // held two frames: not a tap
    r.touch("down", {1, 2});
    r.frames(1);
    // Only one frame long, but the point has moved, so the touch is written out in full. No frame
    // passes between move and up, hence no wait there.
    r.touch("move", {3, 4});
    r.touch("up", {3, 4});
    r.command("key back");
    const std::vector<std::string> expected = {"tap " + ScriptRecorder::number(odd.x) + " " +
                                                   ScriptRecorder::number(odd.y),
                                               "down 10 20",
                                               "wait 0.033333",
                                               "up 10 20",
                                               "down 1 2",
                                               "wait 0.016667",
                                               "move 3 4",
                                               "up 3 4",
                                               "key back"};
    EXPECT_EQ(body(r), expected);
    // Compared for equality, not nearness: number has to write enough digits for the same float to
    // come back.
    float back = 0;
    std::string x = ScriptRecorder::number(odd.x);
    std::from_chars(x.data(), x.data() + x.size(), back);
    EXPECT_EQ(back, odd.x);
}

TEST(ScriptRecorderTest, TheHeaderGivesTheOptionsOfTheRunAndOnlyThose) {
    RunOptions o;
    o.width = 1024;
    o.height = 768;
    o.seed = 42;
    o.clock = "2026-06-01T09:00:00";
    o.clockRuns = true;
    const std::string header = ScriptRecorder::header(o);
    EXPECT_EQ(header, "#! --size 1024x768 --seed 42 --clock 2026-06-01T09:00:00 --clock-runs");
    std::string error;
    // Goes full circle: header to words, words to options, and options to the same header again.
    std::optional<std::vector<std::string>> args = RunOptions::headerArguments({header}, &error);
    ASSERT_TRUE(args) << error;
    std::optional<RunOptions> back = RunOptions::parse(*args, RunOptions::Program::Headless, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(ScriptRecorder::header(*back), header);
    // A header may not name a script or start the autoplay, and an option that takes a value still
    // needs it.
    for (const char* bad : {"#! --script other", "#! --autoplay 3", "#! --seed"})
        EXPECT_FALSE(RunOptions::headerArguments({bad}, &error)) << bad;
}

// A regular file is replaced whole; a FIFO (and so a device) is written through and stays what it
// is, and one that cannot take the script, like a folder, is refused with the reason.
TEST(ScriptRecorderTest, SavingWritesThroughWhatIsNoRegularFile) {
    std::optional<TempDir> dir = TempDir::create("tambre-record-");
    ASSERT_TRUE(dir);
    RunOptions options;
    ScriptRecorder recorder(options);
    recorder.frames(3);
    recorder.command("key back");
    const std::string script = recorder.text();
    const std::string regular = dir->path() + "/session.script", fifo = dir->path() + "/fifo",
                      lonely = dir->path() + "/lonely";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(lonely.c_str(), 0600), 0);
    std::ofstream(regular) << "older";
    // The reader holds the FIFO open before the write, which waits for none.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const struct {
        std::string path;
        std::string error; // empty: saved
    } cases[] = {
        {regular, ""},
        {fifo, ""},
        {lonely, "cannot write " + lonely + ": No such device or address"},
        {dir->path(), "cannot write " + dir->path() + ": it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(recorder.save(c.path, &error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
    std::string heard(script.size() + 16, '\0');
    heard.resize(size_t(std::max<ssize_t>(0, read(reader, heard.data(), heard.size()))));
    close(reader);
    EXPECT_EQ(heard, script);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(regular).rdbuf()), {}), script);
    for (const std::string& node : {fifo, lonely})
        EXPECT_TRUE(std::filesystem::is_fifo(node)) << node;
    EXPECT_FALSE(std::filesystem::exists(regular + ".part"));
}

} // namespace

// A quit question answered "Keep playing" wraps the host's back button call in "host-back log" and
// "host-back quit": the line that played it (a key, a tap's release), lines recorded after the call
// staying after it, or the frame it came in.
TEST(ScriptRecorderTest, AQuitDeclinedWrapsWhatCalledTheBackButton) {
    struct Case {
        const char* name;
        std::function<void(ScriptRecorder&)> play;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the back key",
         [](ScriptRecorder& r) {
             r.frames(3);
             r.command("key back");
             r.backButtonCalled();
             r.frames(1);
             r.quitDeclined();
         },
         {"wait 0.05", "host-back log", "key back", "host-back quit", "wait 0.016667"}},
        {"the exit button's tap, then the window minimised behind the question",
         [](ScriptRecorder& r) {
             r.touch("down", {50, 50});
             r.frames(1);
             r.touch("up", {50, 50});
             r.backButtonCalled();
             r.frames(1);
             r.command("background");
             r.quitDeclined();
         },
         {"host-back log", "tap 50 50", "host-back quit", "wait 0.016667", "background"}},
        {"a call in a frame",
         [](ScriptRecorder& r) {
             r.command("key back");
             r.frames(2);
             r.backButtonCalled();
             r.frames(1);
             r.quitDeclined();
             r.frames(6);
         },
         {"key back", "wait 0.033333", "host-back log", "wait 0.016667", "host-back quit", "wait 0.1"}},
        {"no call", [](ScriptRecorder& r) { r.command("key back"), r.quitDeclined(); }, {"key back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRecorder r{RunOptions{}};
        c.play(r);
        EXPECT_EQ(body(r), c.expected);
        r.quitDeclined(); // a second answer finds no call to wrap
        EXPECT_EQ(body(r), c.expected);
    }
}

namespace {
class RecordedQuitQuestion : public DriverFixture {};
} // namespace

// Whichever path reaches the host's back button on the menu, a session that kept playing after the
// quit question replays on past it to the same scenes and host calls.
TEST_F(RecordedQuitQuestion, ReplaysPastTheQuestion) {
    for (const char* path : {"key back", "tap-tag 103"}) { // the back key, the exit button
        SCOPED_TRACE(path);
        RunOptions options;
        options.seed = 5;
        options.clock = "2026-06-01T09:00:00";
        ASSERT_TRUE(start(options));
        ScriptRecorder recorder(options);
        driver().setRecorder(&recorder);
        int asked = 0;
        // As the player: the question is asked at the call and answered after the frame.
        driver().host().setQuitHandler([&] {
            recorder.backButtonCalled();
            ++asked;
        });
        run(std::string("wait 1\n") + path + "\nwait 0.0166667");
        ASSERT_EQ(asked, 1);
        recorder.quitDeclined();
        run("wait 1\ntap-tag 10\nwait 2");
        auto played = [this] {
            std::vector<std::string> lines = tracedWith("scene: ");
            for (const std::string& call : tracedWith("host: "))
                lines.push_back(call);
            return lines;
        };
        const std::vector<std::string> session = played();
        ASSERT_GT(std::count(session.begin(), session.end(), "scene: running LevelLayer"), 0);
        stop();

        ASSERT_TRUE(start(options));
        run(recorder.text());
        EXPECT_EQ(played(), session);
        EXPECT_FALSE(tb::Director::instance().hasEnded());
        stop();
    }
}
