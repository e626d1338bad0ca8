#pragma once
// PNGs for people: the pictures of an output folder as labelled thumbnails on a grid, one page per
// folder of pictures.
#include "Registry.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// True for the names the contact sheet shows: PNG and JPEG pictures, plain or scrambled.
bool isPictureName(const std::string& path);

// The pictures among `paths` by the page that shows them: the page of a picture is named after its
// folder ("res-images-objects"; "top" for the output folder itself).
std::map<std::string, std::vector<std::string>> contactSheetPages(const std::vector<std::string>& paths);

// `paths` are relative to `outDir`; pictures are restored with `scrambleOffset` before decoding.
// A picture that does not decode gets a red cell, so the sheet shows it too. `title` heads the page.
Bytes makeContactSheet(const std::filesystem::path& outDir, const std::vector<std::string>& paths,
                       unsigned char scrambleOffset, const std::string& title, int columns = 12);

} // namespace assetgen
