#pragma once
// The promotion server's example icons: app icons drawn as the lobby's built-in ones are, with other
// subjects and colours, as plain PNG files ("a0.png" ...).
#include "Registry.h"

namespace assetgen {

inline constexpr int kPromoIconCount = 20;
Bytes promoIcon(int n);

} // namespace assetgen
