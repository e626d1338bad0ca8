#pragma once
// A PNG for people: every picture of an output folder as a labelled thumbnail on a grid.
#include "Registry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// True for the names the contact sheet shows: PNG and JPEG pictures, plain or scrambled.
bool isPictureName(const std::string& path);

// `paths` are relative to `outDir`; pictures are restored with `scrambleOffset` before decoding.
// A picture that does not decode gets a red cell, so the sheet shows it too.
Bytes makeContactSheet(const std::filesystem::path& outDir, const std::vector<std::string>& paths,
                       unsigned char scrambleOffset, int columns = 12);

} // namespace assetgen
