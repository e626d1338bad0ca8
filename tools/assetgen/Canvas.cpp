/*
 * Draws shapes, text and other pictures on an in-memory cairo surface. The shape methods only add
 * to the context's current path; fill paints it and keeps it, stroke paints it and uses it up, and
 * shape does both and leaves no path behind. Methods that change the matrix, the operator or the
 * font first take a guard from saved(), but in cairo the path is not part of the saved state, so
 * it outlives the guard. A Canvas owns its surface and context and hands them on when moved.
 */
#include "Canvas.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

double mixChannel(double from, double to, double t) {
    return from + (to - from) * std::clamp(t, 0.0, 1.0);
}

} // namespace

Color Color::hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Moves each channel towards 0 and keeps alpha: 0.8 darkened by 0.25 becomes 0.6. An amount
// outside 0 to 1 is clamped by mixChannel.
Color Color::darker(double amount) const {
    return {mixChannel(r, 0, amount), mixChannel(g, 0, amount), mixChannel(b, 0, amount), a};
}

Color Color::lighter(double amount) const {
    return {mixChannel(r, 1, amount), mixChannel(g, 1, amount), mixChannel(b, 1, amount), a};
}

Fill Fill::solid(Color c) {
    return {Kind::Solid, c, c};
}

Fill Fill::linear(Point start, Point end, Color from, Color to) {
    return {Kind::Linear, from, to, start.x, start.y, end.x, end.y};
}

// Both points have x = 0, so the colour depends on y alone and the gradient covers any width.
Fill Fill::vertical(double top, double bottom, Color topColor, Color bottomColor) {
    return linear({0, top}, {0, bottom}, topColor, bottomColor);
}

Fill Fill::radial(Point centre, double radius, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre.x, centre.y, 0, 0, radius};
}

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1))) {}

Canvas::Canvas(cairo_surface_t* surface) : surface_(surface) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run for an object whose constructor throws, so the surface must
        // be released here.
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot create a cairo surface");
    }
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // The source gives up its pointers, or both destructors would release the same objects. The
    // destructor's null checks are for this case.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

// Swaps instead of releasing: the old surface goes when `other` is destroyed.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this == &other) return *this;
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
    // At most half the shorter side, so that the corners cannot overlap: 100 by 20 with radius 30
    // gets 10.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const double pi = std::numbers::pi;
    // Without a new sub-path cairo would draw a line from the previous point to the first arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    // The scale applies only while the arc is added. Once it is undone, a later stroke has the
    // same width all round instead of a stretched one.
    auto keep = saved();
    cairo_new_sub_path(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
}

// Corners alternate between the two radii, starting straight up since y grows downwards. Five
// points give ten corners 36 degrees apart; fewer than two points are raised to two.
void Canvas::star(double cx, double cy, double outer, double inner, int points, double turnDegrees) {
    const int tips = std::max(points, 2);
    const double start = -std::numbers::pi / 2 + turnDegrees * std::numbers::pi / 180;
    cairo_new_sub_path(cr_);
    for (int i = 0; i < tips * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double angle = start + i * std::numbers::pi / tips;
        cairo_line_to(cr_, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr_);
}

void Canvas::polygon(std::initializer_list<Point> points) {
    cairo_new_sub_path(cr_);
    for (const Point& p : points)
        cairo_line_to(cr_, p.x, p.y);
    cairo_close_path(cr_);
}

void Canvas::setSource(const Fill& fill) {
    if (fill.kind == Fill::Kind::Solid) {
        cairo_set_source_rgba(cr_, fill.from.r, fill.from.g, fill.from.b, fill.from.a);
        return;
    }
    cairo_pattern_t* pattern =
        fill.kind == Fill::Kind::Linear
            ? cairo_pattern_create_linear(fill.x0, fill.y0, fill.x1, fill.y1)
            : cairo_pattern_create_radial(fill.x0, fill.y0, 0, fill.x0, fill.y0, fill.radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, fill.from.r, fill.from.g, fill.from.b, fill.from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, fill.to.r, fill.to.g, fill.to.b, fill.to.a);
    cairo_set_source(cr_, pattern);
    // The context holds its own reference to the pattern, so this one is dropped.
    cairo_pattern_destroy(pattern);
}

void Canvas::fill(const Fill& fill) {
    setSource(fill);
    cairo_fill_preserve(cr_);
}

void Canvas::stroke(Color color, double lineWidth) {
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void Canvas::shape(const Fill& fill, Color outline, double lineWidth) {
    this->fill(fill);
    if (lineWidth <= 0) {
        // Discards the path that fill kept, or the next shape would be added to it.
        cairo_new_path(cr_);
        return;
    }
    stroke(outline, lineWidth);
}

// `path` must only add to the current path. It is called after the translation, so its points land
// shifted by dx, dy. The rims are 9, 6 and 3 wide, reach 4.5, 3 and 1.5 beyond the edge, and add
// up towards it.
void Canvas::shadow(const std::function<void()>& path, double dx, double dy, double alpha) {
    auto keep = saved();
    cairo_new_path(cr_);
    cairo_translate(cr_, dx, dy);
    path();
    // A few widening translucent rims fake a blur around the solid core.
    for (int ring = 3; ring >= 1; --ring) {
        cairo_set_source_rgba(cr_, 0, 0, 0, alpha * 0.22);
        cairo_set_line_width(cr_, ring * 3.0);
        cairo_stroke_preserve(cr_);
    }
    cairo_set_source_rgba(cr_, 0, 0, 0, alpha);
    cairo_fill(cr_);
}

void Canvas::clear(Color color) {
    auto keep = saved();
    // Replaces the pixels instead of blending, so a transparent colour erases.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_paint(cr_);
}

void Canvas::paint(const Fill& fill) {
    auto keep = saved();
    setSource(fill);
    cairo_paint(cr_);
}

namespace {
void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
} // namespace

void Canvas::text(std::string_view s, double cx, double cy, double size, const Fill& fill, Color outline,
                  double outlineWidth) {
    const std::string str(s);
    auto keep = saved();
    selectFont(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, str.c_str(), &ext);
    cairo_new_path(cr_);
    // Centres the ink, not the advance: with a bearing of 2 and a width of 20, cx = 50 puts the
    // origin at 38 and the ink at 40 to 60.
    cairo_move_to(cr_, cx - (ext.x_bearing + ext.width / 2), cy - (ext.y_bearing + ext.height / 2));
    cairo_text_path(cr_, str.c_str());
    if (outlineWidth > 0) {
        cairo_set_source_rgba(cr_, outline.r, outline.g, outline.b, outline.a);
        // Doubled because the fill, drawn afterwards, covers the inner half.
        cairo_set_line_width(cr_, outlineWidth * 2);
        cairo_stroke_preserve(cr_);
    }
    setSource(fill);
    cairo_fill(cr_);
}

TextSize Canvas::measureText(std::string_view s, double size) const {
    const std::string str(s);
    auto keep = saved();
    selectFont(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, str.c_str(), &ext);
    return {ext.width, ext.height};
}

void Canvas::draw(const Canvas& src, double x, double y, double scale, double alpha) {
    auto keep = saved();
    cairo_new_path(cr_);
    // Translating before scaling keeps x and y in this canvas's units, whatever the scale.
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, src.surface_, 0, 0);
    // The filter belongs to the source pattern, so it can only be set once the source is in place.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    // Parts of the rectangle that lie outside this canvas stay transparent.
    cairo_set_source_surface(out.cr_, surface_, -x, -y);
    cairo_paint(out.cr_);
    return out;
}

// Returns the raw ARGB32 value, whose colours are premultiplied by alpha, or 0 outside the canvas.
// The flush makes sure pending drawing has reached the memory that is read.
uint32_t Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t value;
    std::memcpy(&value, row + x * 4, 4);
    return value;
}

Canvas::FontSession::FontSession() {
    FcInit();
    Canvas probe(1, 1);
    // Measuring a character makes cairo look up and load the font now.
    probe.measureText("0", 10);
}

Canvas::FontSession::~FontSession() {
    // Cairo's cached fonts refer to fontconfig data, so they go before FcFini. Cairo allows this
    // call only when none of its objects are left, so each Canvas must be gone before the session
    // ends.
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace assetgen
