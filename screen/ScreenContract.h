#pragma once
// A screen's whole contract with the packaged assets: each layout file it loads with the widgets it
// looks up there, and every asset path its code can form (pictures, sounds, fonts, sheets), with the
// ranges its code draws numbers from. Each screen states it in its layout header; the app's registry
// (app/ScreenContracts) gathers them for the packaged-assets test.
#include "screen/LayoutContract.h"

#include <span>
#include <string>
#include <vector>

struct LayoutFileContract {
    const char* file;
    std::span<const LayoutSlot> slots;
};

struct ScreenContract {
    const char* screen;
    std::vector<LayoutFileContract> layouts;
    std::vector<std::string> paths; // besides the layout files themselves
};
