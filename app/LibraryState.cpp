/*
 * Resets the library's registered statics first, the director's scenes among them through
 * resetScenes, and then the engine runtime beneath them.
 */
#include "app/LibraryState.h"

#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "state/LibraryResets.h"

namespace {

const LibraryReset resetScenes(LibraryResetStage::Scenes, "Director",
                               [] { tb::Director::instance().reset(); });

} // namespace

void LibraryState::reset() {
    libraryResets().resetAll();
    tb::EngineRuntime::reset();
}
