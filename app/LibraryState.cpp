#include "app/LibraryState.h"

#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "games/fish/FishNumLayer.h"
#include "lobby/LobbyState.h"
#include "screen/SceneSwitch.h"
#include "state/GameData.h"
#include "state/HostBridge.h"

void LibraryState::reset() {
    // The scenes may still hold the saved data or call the host while they go.
    tb::Director::instance().reset();
    GameData::resetForTests();
    HostBridge::setChannel(nullptr);
    SceneSwitch::registerMenuFactory({});
    FishNumLayer::resetDaxiangCount();
    LobbyState::reset();
    tb::EngineRuntime::reset();
}
