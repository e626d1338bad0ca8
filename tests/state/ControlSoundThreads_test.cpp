// ctest labels: threads
// The host's music callback arrives on the host's UI thread while the game thread plays frames: it
// pauses at once, resumes only while the music switch is on, and races nothing on the way (the tsan
// preset runs this).
#include "state/GameData.h"
#include "tests/support/DriverFixture.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class ControlSoundThreadsTest : public DriverFixture {
  protected:
    // The callback from a thread of its own, as the host's UI thread makes it.
    static void fromAnotherThread(int code) {
        std::thread ui([code] { GameData::ControlSound(code); });
        ui.join();
    }
    std::vector<std::string> audioSince(size_t line) {
        const std::vector<std::string>& trace = driver().trace();
        std::vector<std::string> audio;
        for (size_t i = line; i < trace.size(); ++i)
            if (trace[i].starts_with("audio: ")) audio.push_back(trace[i]);
        return audio;
    }
};

TEST_F(ControlSoundThreadsTest, CallsDuringFramesKeepTheirEffect) {
    ASSERT_TRUE(start());
    std::atomic<bool> stop = false;
    int calls = 0;
    std::thread ui([&] {
        for (; !stop && calls < 20000; ++calls)
            GameData::ControlSound(calls % 2);
    });
    // The music switch flips, a game starts and ends, with music and effects, while the calls come.
    for (int round = 0; round < 3; ++round)
        run("tap-tag 102\nwait 0.1\ntap-tag 102\nwait 0.1\ntap-tag 10\nwait 1\nkey back\nwait 1.5");
    stop = true;
    ui.join();
    EXPECT_GT(calls, 0);
    EXPECT_EQ(count("log: GameData::ControlSound  0") + count("log: GameData::ControlSound  1"), calls)
        << "every call logged, none lost";

    ASSERT_TRUE(GameData::sharedGameData()->getBackGroundMusic());
    size_t from = driver().trace().size();
    fromAnotherThread(0);
    EXPECT_EQ(audioSince(from), (std::vector<std::string>{"audio: music-pause", "audio: effects-pause"}))
        << "paused at once, before any frame";
    from = driver().trace().size();
    fromAnotherThread(1);
    EXPECT_EQ(audioSince(from), (std::vector<std::string>{"audio: music-resume", "audio: effects-resume"}));

    run("wait 2\ntap-tag 102\nwait 0.1");
    ASSERT_FALSE(GameData::sharedGameData()->getBackGroundMusic());
    from = driver().trace().size();
    fromAnotherThread(1);
    run("wait 0.1");
    EXPECT_EQ(audioSince(from), std::vector<std::string>{}) << "with the music switch off nothing resumes";
}

} // namespace
