#include "app/LibraryState.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "host/InProcessHost.h"
#include "screen/SceneSwitch.h"
#include "state/GameData.h"
#include "state/HostBridge.h"

#include "desktop/driver/TempDir.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(LibraryState, ResetDropsTheSavedDataTheHostChannelAndTheMenuFactory) {
    LibraryState::reset();
    InProcessHost host{HostConfig{}};
    HostBridge::setChannel(&host);
    GameData::sharedGameData();
    bool menuMade = false;
    SceneSwitch::registerMenuFactory([&] {
        menuMade = true;
        return tb::Scene::create();
    });

    LibraryState::reset();
    EXPECT_EQ(HostBridge::channel(), nullptr);
    SceneSwitch::backToMenu();
    EXPECT_FALSE(menuMade);
    tb::LogCapture::instance().setEchoToStderr(false);
    GameData::sharedGameData(); // made and initialised again
    EXPECT_TRUE(tb::LogCapture::instance().contains("GameData.init.isFirstTime=1 "));
    LibraryState::reset();
}

// The demo script with its plainly named shots put into the folder.
std::string shotsInto(const std::string& script, const std::string& dir) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);)
        out += (line.starts_with("shot ") ? "shot " + dir + "/" + line.substr(5) : line) + "\n";
    return out;
}

// Everything a run changes is put back by the reset that starts the next one: the demo, played twice in
// one process on fresh folders with the same seed and clock, traces the same lines both times.
class TwoRuns : public DriverFixture {
  protected:
    std::vector<std::string> demoTrace(const std::string& script) {
        std::optional<TempDir> dir = TempDir::create("tambre-two-runs-");
        if (!dir) return {};
        RunOptions options;
        options.writable = dir->path();
        options.seed = 5;
        options.clock = "2026-06-01T09:00:00";
        if (!start(options)) return {};
        run(shotsInto(script, dir->path()));
        std::vector<std::string> lines = tracedWith("");
        stop();
        return lines;
    }
};

TEST_F(TwoRuns, TheDemoPlayedTwiceInOneProcessTracesTheSameLines) {
    std::ifstream in(TAMBRE_TEST_SOURCE_DIR "/desktop/demo.script");
    std::stringstream script;
    script << in.rdbuf();
    ASSERT_FALSE(script.str().empty());
    const std::vector<std::string> first = demoTrace(script.str());
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(demoTrace(script.str()), first);
}

} // namespace
