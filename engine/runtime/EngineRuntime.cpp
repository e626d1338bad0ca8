/*
 * Restores the engine's state by running the resets collected in the registry.
 */
#include "engine/runtime/EngineRuntime.h"

#include "engine/base/ResetRegistry.h"

namespace tb {

void EngineRuntime::reset() {
    engineResets().resetAll();
}

} // namespace tb
