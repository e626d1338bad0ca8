// promo-icons DIR: draws the example icons of the promotion server into DIR ("a0.png" ...), each a
// bold tile with a shape and a number, rich enough to be well over the lobby's 5000-byte floor.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int SIZE = 120;
constexpr int COUNT = 20;

struct Rgb {
    double r, g, b;
};

// Three cosines a third of a turn apart, each between 0.15 and 0.95. The result repeats for every
// whole step of h, so callers may pass values above 1; h = 0 gives 0.95, 0.35, 0.35, a red.
Rgb hue(double h) {
    auto part = [h](double shift) { return 0.55 + 0.4 * std::cos(2 * M_PI * (h + shift)); };
    return {part(0), part(1.0 / 3), part(2.0 / 3)};
}

void drawIcon(cairo_t* cr, int n) {
    const Rgb base = hue(n / double(COUNT)), light = hue(n / double(COUNT) + 0.08);
    cairo_set_source_rgb(cr, 1, 0.96, 0.88);
    cairo_paint(cr);
    cairo_pattern_t* fill = cairo_pattern_create_radial(36, 30, 4, 60, 60, 90);
    cairo_pattern_add_color_stop_rgb(fill, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, base.r * 0.7, base.g * 0.7, base.b * 0.7);
    // Each arc is joined to the one before by a straight line, which makes the sides of a rounded
    // square from 4 to 116 (26 - 22 and 94 + 22).
    cairo_new_sub_path(cr);
    cairo_arc(cr, 26, 26, 22, M_PI, 1.5 * M_PI);
    cairo_arc(cr, 94, 26, 22, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(cr, 94, 94, 22, 0, 0.5 * M_PI);
    cairo_arc(cr, 26, 94, 22, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(fill);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Confetti, different on every icon.
    for (int k = 0; k < 40; ++k) {
        // 37 and 40 share no factor, so the 40 dots get 40 different distances, 8 to 47. With a
        // dot radius of at most 4 they stay within 51 of the centre, inside the tile.
        const double a = k * 2.399 + n, r = 8 + (k * 37 % 40);
        const Rgb dot = hue(k / 40.0 + n * 0.13);
        cairo_arc(cr, 60 + r * std::cos(a), 60 + r * std::sin(a), 2 + k % 3, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, dot.r, dot.g, dot.b, 0.8);
        cairo_fill(cr);
    }
    // A star with n % 4 + 5 points.
    const int points = 5 + n % 4;
    // Even corners lie at 34 and odd ones at 16, starting straight up. For n = 0 that is 10
    // corners, 36 degrees apart. The fill above left no current point, so the first line_to only
    // starts the path.
    for (int i = 0; i < points * 2; ++i) {
        const double a = M_PI * i / points - M_PI / 2, r = i % 2 ? 16 : 34;
        cairo_line_to(cr, 60 + r * std::cos(a), 56 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 0.92, 0.3);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    // The line width is still the 3 set for the tile's outline.
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 24);
    const std::string label = std::to_string(n);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.c_str(), &extents);
    // Centres the drawn ink, not the advance: x_bearing is the gap from the origin to the ink's
    // left edge, so it is taken off too. 108 is the baseline.
    cairo_move_to(cr, 60 - extents.width / 2 - extents.x_bearing, 108);
    cairo_text_path(cr, label.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_stroke(cr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: promo-icons DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error is not checked here; a folder that could not be made shows up as a failed write of
    // the first icon.
    std::filesystem::create_directories(dir, ec);
    for (int n = 0; n < COUNT; ++n) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIZE, SIZE);
        cairo_t* cr = cairo_create(surface);
        drawIcon(cr, n);
        cairo_destroy(cr);
        const std::string file = (dir / ("a" + std::to_string(n) + ".png")).string();
        // The status is kept so that the surface is freed on both paths. A failure ends the run,
        // and icons already written stay.
        const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "promo-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    // Cairo's text keeps fontconfig's caches until told to let them go.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, which first drops the font objects cairo still holds.
    FcFini();
    return 0;
}
