/*
 * Creates the offscreen view at once, the GL renderer only when the returned function runs.
 */
#include "host/FrameBackends.h"

#include "engine/gl/GlSceneRenderer.h"
#include "engine/sdl/OffscreenView.h"

namespace FrameBackends {

PlatformEntry::Renderers shipped() {
    return {std::make_unique<tb::OffscreenView>(), [] { return std::make_unique<tb::GlSceneRenderer>(); }};
}

} // namespace FrameBackends
