#pragma once
// The drag game's vehicles, drawn facing left (they drive to the left) on a 260 x 180 canvas with
// their wheels on the ground line. `form` picks one of several shapes of the kind, so that vehicles
// of the same kind in one set have different outlines; `colour` is the body paint.
#include "Canvas.h"

#include <initializer_list>

namespace assetgen::drag {

inline constexpr int kWidth = 260, kHeight = 180;
inline constexpr double kGround = 166; // where the wheels touch

void drawCar(Canvas& c, int form, Color colour);
void drawVan(Canvas& c, int form, Color colour);
void drawBus(Canvas& c, int form, Color colour);
void drawTruck(Canvas& c, int form, Color colour);
void drawAmbulance(Canvas& c, int form, Color colour);
void drawPoliceCar(Canvas& c, int form, Color colour);
void drawFireEngine(Canvas& c, int form, Color colour);
void drawRaceCar(Canvas& c, int form, Color colour);
void drawBobcat(Canvas& c, int form, Color colour);
void drawPecker(Canvas& c, int form, Color colour);
void drawExcavator(Canvas& c, int form, Color colour);
void drawTractor(Canvas& c, int form, Color colour);
void drawMotorbike(Canvas& c, int form, Color colour);
void drawScooter(Canvas& c, int form, Color colour);
void drawBlimp(Canvas& c, int form, Color colour);

// Shared parts (drag_parts.cpp).
inline constexpr Color kInk{0x2e / 255.0, 0x2a / 255.0, 0x33 / 255.0, 1};
inline constexpr double kInkWidth = 4;
inline constexpr Color kSteel{0x8a / 255.0, 0x8f / 255.0, 0x99 / 255.0, 1};

// A closed outline through `points` with its corners rounded by up to `radius`.
void smoothShape(Canvas& c, std::initializer_list<Point> points, double radius);
// Fills the current path with `fill` and outlines it in ink; clears the path.
void paint(Canvas& c, Color fill);
void wheel(Canvas& c, double cx, double cy, double r);
// A glass pane with a shine, through `points`.
void pane(Canvas& c, std::initializer_list<Point> points, double radius = 5);
void lamp(Canvas& c, double x, double y, double r, Color colour);
// A caterpillar track with its rollers, resting on the ground.
void track(Canvas& c, double left, double right, double height);
// A straight thick bar (an arm, a pole) from (x0, y0) to (x1, y1).
void bar(Canvas& c, double x0, double y0, double x1, double y1, double width, Color colour);

} // namespace assetgen::drag
