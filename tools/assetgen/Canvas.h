#pragma once
// An RAII cairo ARGB32 canvas with the drawing helpers the recipes share: path builders (rounded
// rectangles, ellipses, stars, polygons), fills (solid, linear, radial), outlined shapes, soft shadows,
// outlined text in DejaVu Sans Bold, compositing, cropping and the PNG / JPEG encoders.
//
// Path builders add to the current path; fill() keeps the path, stroke() and shape() consume it.
#include "Registry.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB.
    static Color hex(uint32_t rgb, double alpha = 1.0);
    Color darker(double amount = 0.45) const;  // towards black by `amount` (0..1)
    Color lighter(double amount = 0.45) const; // towards white by `amount` (0..1)
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

struct Point {
    double x = 0, y = 0;
};

// How a path is painted: one colour, or a two-stop gradient in canvas coordinates.
struct Fill {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from;
    Color to;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;

    static Fill solid(Color c);
    static Fill linear(Point start, Point end, Color from, Color to);
    // Top-to-bottom gradient between the two rows.
    static Fill vertical(double top, double bottom, Color topColor, Color bottomColor);
    // `inner` at the centre, `outer` at `radius`.
    static Fill radial(Point centre, double radius, Color inner, Color outer);
};

struct TextSize {
    double width = 0, height = 0;
};

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // For drawing the helpers do not cover; balance any cairo_save with cairo_restore.
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Restores the cairo state (transform, clip, source) when it goes out of scope.
    class Saved {
      public:
        explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
        ~Saved() { cairo_restore(cr_); }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;

      private:
        cairo_t* cr_;
    };
    [[nodiscard]] Saved saved() const { return Saved(cr_); }

    // Path builders.
    void roundedRect(double x, double y, double w, double h, double radius);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    // A star with `points` tips; the first tip points up, turned by `turnDegrees` clockwise.
    void star(double cx, double cy, double outer, double inner, int points = 5, double turnDegrees = 0);
    void polygon(std::initializer_list<Point> points);
    void newPath() { cairo_new_path(cr_); }

    // Painting the current path.
    void fill(const Fill& fill);                // keeps the path
    void stroke(Color color, double lineWidth); // round joins; clears the path
    // Fills the current path and strokes it with `outline` (`lineWidth` wide); clears the path.
    void shape(const Fill& fill, Color outline, double lineWidth);
    // A soft shadow of the path that `path` builds, offset by (dx, dy); leaves no path behind.
    void shadow(const std::function<void()>& path, double dx, double dy, double alpha = 0.3);
    void clear(Color color = {0, 0, 0, 0});
    void paint(const Fill& fill); // the whole canvas

    // Text in DejaVu Sans Bold, centred on (cx, cy), outlined when `outlineWidth` > 0.
    void text(std::string_view s, double cx, double cy, double size, const Fill& fill, Color outline = {},
              double outlineWidth = 0);
    TextSize measureText(std::string_view s, double size) const;

    // Draws `src` with its top-left corner at (x, y), scaled by `scale`.
    void draw(const Canvas& src, double x, double y, double scale = 1.0, double alpha = 1.0);
    Canvas crop(int x, int y, int w, int h) const;

    // Premultiplied ARGB32 pixel at (x, y), for tests and checks.
    uint32_t pixel(int x, int y) const;

    Bytes toPng() const;
    // Baseline JPEG; transparent areas come out over white.
    Bytes toJpeg(int quality = 90) const;

    // Holds the font machinery for the program's life: loads it on the constructing thread (fontconfig's
    // lazy first set-up races when several drawing threads start it together) and releases cairo's and
    // fontconfig's caches when destroyed, after every canvas is gone.
    class FontSession {
      public:
        FontSession();
        ~FontSession();
        FontSession(const FontSession&) = delete;
        FontSession& operator=(const FontSession&) = delete;
    };

    // Any picture SDL2_image reads (PNG, JPEG); throws std::runtime_error when it cannot.
    static Canvas decode(const Bytes& picture);

  private:
    explicit Canvas(cairo_surface_t* surface);
    void setSource(const Fill& fill);

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace assetgen
