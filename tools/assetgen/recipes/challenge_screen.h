#pragma once
// The challenge screen's board, info column, labels and skip button, and the result popup.
#include "Registry.h"

namespace assetgen::challenge {

void registerScreenPictures(Registry& registry);

} // namespace assetgen::challenge
