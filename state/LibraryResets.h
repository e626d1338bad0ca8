#pragma once
// The library's process-wide statics that a restart puts back, registered where each is defined
// (see engine/base/ResetRegistry.h); LibraryState::reset runs them, then the engine's.
#include "engine/base/ResetRegistry.h"

// First the scenes (they may still hold the saved data or call the host while they go), then the
// saved-data singleton, then every other kept value.
enum class LibraryResetStage { Scenes, SavedData, Values };

tb::ResetRegistry& libraryResets();

struct LibraryReset : tb::ResetOnRestart {
    LibraryReset(LibraryResetStage stage, const char* name, tb::ResetRegistry::Reset reset)
        : tb::ResetOnRestart(libraryResets(), int(stage), name, reset) {}
};
