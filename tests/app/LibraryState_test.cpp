#include "app/LibraryState.h"

#include "engine/base/Log.h"
#include "host/InProcessHost.h"
#include "state/GameData.h"
#include "state/HostBridge.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryState, ResetDropsTheSavedDataSingletonAndTheHostChannel) {
    LibraryState::reset();
    InProcessHost host{HostConfig{}};
    HostBridge::setChannel(&host);
    GameData::sharedGameData();

    LibraryState::reset();
    EXPECT_EQ(HostBridge::channel(), nullptr);
    tb::LogCapture::instance().setEchoToStderr(false);
    GameData::sharedGameData(); // made and initialised again
    EXPECT_TRUE(tb::LogCapture::instance().contains("GameData.init.isFirstTime=1 "));
    LibraryState::reset();
}

} // namespace
