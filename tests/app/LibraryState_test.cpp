#include "app/LibraryState.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "host/InProcessHost.h"
#include "screen/SceneSwitch.h"
#include "state/GameData.h"
#include "state/HostBridge.h"

#include <gtest/gtest.h>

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

} // namespace
