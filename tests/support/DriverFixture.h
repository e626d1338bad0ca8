#pragma once
// Screen tests drive the real library in-process through the same Driver as tambre-headless: the same
// options, script commands, trace and node dump. Each test gets its own writable directory, removed
// afterwards; restart() ends the run and starts a new one on that same directory, like a second launch.
//
//   class MenuTest : public DriverFixture {};
//   TEST_F(MenuTest, MusicSwitchSurvivesARestart) {
//       ASSERT_TRUE(start());             // default options: 960x540, the build's assets
//       run("tap-tag 7\nwait 0.5");       // script lines; any "error:" line fails the test
//       EXPECT_TRUE(traced("audio: music-stop"));
//       restart();
//       EXPECT_EQ(count("audio: music-play bg.mp3 loop=1"), 0);
//   }
//
// Options other than the writable directory (size, host config, seed, clock...) go to start().
#include "desktop/driver/Driver.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/DumpQuery.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DriverFixture : public ::testing::Test {
  protected:
    void TearDown() override;

    // Starts a run; an empty options.writable means the fixture's directory. Fails the test and
    // returns null when the run cannot start.
    Driver* start(RunOptions options = {});
    // A second launch with the same options on the same writable directory.
    Driver* restart();
    // Ends the current run (settings synced).
    void stop();
    Driver& driver() { return *driver_; }
    // The running scene's screen (its first layer) as a T; null when there is none of that class.
    template <class T> static T* runningLayer() {
        tb::Scene* scene = tb::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    // Runs script lines; a failing line fails the test with its error line.
    void run(std::string_view script);
    bool traced(const std::string& line) const;
    int count(const std::string& line) const;
    // The traced lines that begin with the prefix, in order.
    std::vector<std::string> tracedWith(const std::string& prefix) const;
    const std::string& writableDir();
    // The running scene's node dump, parsed.
    std::vector<DumpNode> nodes();
    // The top-most node with the tag in the dump; an empty node (no fields) when there is none.
    DumpNode node(int tag);
    // A point as script commands take it: "X Y".
    static std::string scriptPoint(tb::Vec2 p);

  private:
    std::optional<TempDir> dir_;
    RunOptions options_;
    std::unique_ptr<Driver> driver_;
};
