#pragma once
// Screenshots: the current frame of a renderer written as an opaque PNG.
#include <string>

namespace tb {

class SdlRenderer;

// Reads the pixels of the renderer's current target and writes them to path. False (logged) on failure.
bool saveScreenshot(SdlRenderer& renderer, const std::string& path);

} // namespace tb
