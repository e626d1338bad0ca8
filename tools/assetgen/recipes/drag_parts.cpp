// Parts that every drag-game vehicle is built from.
#include "drag_vehicles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::drag {

// Only adds a closed outline to the path; the caller fills it. Each corner is cut back along both
// edges and bridged by a curve whose control points both lie on the corner.
void smoothShape(Canvas& c, std::initializer_list<Point> points, double radius) {
    const std::vector<Point> p(points);
    const size_t n = p.size();
    cairo_t* cr = c.cr();
    // Without a new subpath the first line would start from the end of an earlier shape.
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        const Point& prev = p[(i + n - 1) % n];
        const Point& at = p[i];
        const Point& next = p[(i + 1) % n];
        const double inLength = std::hypot(at.x - prev.x, at.y - prev.y);
        const double outLength = std::hypot(next.x - at.x, next.y - at.y);
        // Half of the shorter edge is the limit, so the curves of two neighbouring corners cannot
        // overlap. An edge of 12 with radius 16 gives 6.
        const double r = std::min({radius, inLength / 2, outLength / 2});
        // Repeated points give an edge of length zero, which must not reach the divisions below. A
        // radius of zero keeps the corner sharp.
        if (r <= 0 || inLength == 0 || outLength == 0) {
            cairo_line_to(cr, at.x, at.y);
            continue;
        }
        const Point from{at.x + (prev.x - at.x) * r / inLength, at.y + (prev.y - at.y) * r / inLength};
        const Point to{at.x + (next.x - at.x) * r / outLength, at.y + (next.y - at.y) * r / outLength};
        cairo_line_to(cr, from.x, from.y);
        cairo_curve_to(cr, at.x, at.y, at.x, at.y, to.x, to.y);
    }
    cairo_close_path(cr);
}

void paint(Canvas& c, Color fill) {
    c.shape(Fill::solid(fill), kInk, kInkWidth);
}

void wheel(Canvas& c, double cx, double cy, double r) {
    c.circle(cx, cy, r);
    paint(c, Color::hex(0x33313a));
    c.circle(cx, cy, r * 0.55);
    c.shape(Fill::radial({cx - r * 0.15, cy - r * 0.15}, r * 0.6, Color::hex(0xf2f2f5), Color::hex(0xa9adb8)),
            kInk, 2.5);
    c.circle(cx, cy, r * 0.15);
    c.fill(Fill::solid(kInk));
    c.newPath();
}

void pane(Canvas& c, std::initializer_list<Point> points, double radius) {
    smoothShape(c, points, radius);
    // The scan finds the pane's own height, so the light-to-dark gradient always spans it fully.
    double top = 1e9, bottom = -1e9;
    for (const Point& p : points)
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    c.shape(Fill::vertical(top, bottom, Color::hex(0xd8f3ff), Color::hex(0x7cc4ee)), kInk, 3);
}

void lamp(Canvas& c, double x, double y, double r, Color colour) {
    c.circle(x, y, r);
    c.shape(Fill::radial({x, y}, r, colour.lighter(0.6), colour), kInk, 2);
}

void track(Canvas& c, double left, double right, double height) {
    const double top = kGround - height;
    c.roundedRect(left, top, right - left, height, height / 2);
    paint(c, Color::hex(0x3a3840));
    const double r = height * 0.3;
    // A run of 150 between the end rollers at height 40 gives radius 12 and 5 rollers, 37.5 apart.
    // At least 2 are needed, as the spacing divides by one less than the count.
    const int rollers = std::max(2, static_cast<int>((right - left - height) / (r * 2.6)) + 1);
    for (int i = 0; i < rollers; ++i) {
        const double x = left + height / 2 + i * (right - left - height) / (rollers - 1);
        c.circle(x, top + height / 2, r);
        c.shape(Fill::solid(Color::hex(0x9a9ca6)), kInk, 2);
    }
}

void bar(Canvas& c, double x0, double y0, double x1, double y1, double width, Color colour) {
    const double angle = std::atan2(y1 - y0, x1 - x0);
    const double length = std::hypot(x1 - x0, y1 - y0);
    auto keep = c.saved();
    // With the origin at the first point and the x axis along the bar, a flat rounded box is
    // enough. It reaches half a width past both points, and the dot marks only the first, so
    // swapping the ends moves the dot.
    cairo_translate(c.cr(), x0, y0);
    cairo_rotate(c.cr(), angle);
    c.roundedRect(-width / 2, -width / 2, length + width, width, width / 2);
    paint(c, colour);
    c.circle(0, 0, width * 0.22);
    c.fill(Fill::solid(kInk));
    c.newPath();
}

} // namespace assetgen::drag
