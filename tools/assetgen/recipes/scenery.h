#pragma once
// Outdoor scenery shared by the menu and lobby backgrounds.
#include "Canvas.h"

namespace assetgen::scenery {

// A sky gradient, a smiling sun, clouds and two rows of rolling hills with flowers.
void meadow(Canvas& canvas);
// A puffy cloud centred on (cx, cy), `w` wide.
void cloud(Canvas& canvas, double cx, double cy, double w);
// A small flower with `petals` petals.
void flower(Canvas& canvas, double cx, double cy, double r, Color petals);

} // namespace assetgen::scenery
