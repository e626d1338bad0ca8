#pragma once
// The frame renderers the shipped library draws with, for whoever builds it (the JNI layer, the
// desktop driver): the engine's software view into a host's pixels, OpenGL ES 2 into its context.
// The one file of the library that names the engine's backends.
#include "app/PlatformEntry.h"

namespace FrameBackends {

PlatformEntry::Renderers shipped();

} // namespace FrameBackends
