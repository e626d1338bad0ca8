// Jigsaw pictures: every finished picture with its pieces and outlines cut to the piece-layout table,
// plus the board background, the tray and the snowflake of the completion snow.
#include "Recipes.h"
#include "jigsaw_cut.h"
#include "jigsaw_layout.h"
#include "jigsaw_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>

namespace assetgen {

namespace {

using jigsaw::kPictureCount;

constexpr double kPi = std::numbers::pi;
constexpr int kMargin = 100; // picture pixels beyond the last piece corner
constexpr int kMinSide = 180;
constexpr int kSliver = 40;

struct CutPicture {
    Bytes picture;
    std::vector<Bytes> pieces, outlines;
};

// Every picture is drawn and cut once, whichever of its files is made first.
class CutCache {
  public:
    const CutPicture& get(int picture) {
        Entry& e = entries_[picture];
        std::call_once(e.once, [&] { e.cut = make(picture); });
        return e.cut;
    }

  private:
    static CutPicture make(int picture) {
        const auto places = jigsaw::piecePlaces(picture);
        const int count = jigsaw::PIECE_COUNT[picture];
        // A corner just inside the picture's left or top edge would leave a thin strip beside it that
        // only another piece can reach; the picture starts at such a corner instead.
        int left = 0, top = 0, right = 0, bottom = 0;
        for (int k = 0; k < count; ++k) {
            if (places[k].x < kSliver) left = std::max(left, places[k].x);
            if (places[k].y < kSliver) top = std::max(top, places[k].y);
            right = std::max(right, places[k].x + kMargin);
            bottom = std::max(bottom, places[k].y + kMargin);
        }
        const int width = std::max(kMinSide, right - left), height = std::max(kMinSide, bottom - top);
        const Canvas finished = jigsaw::drawPicture(picture, left, top, width, height);
        CutPicture out{finished.toPng(), {}, {}};
        for (const jigsaw::CutPiece& piece : jigsaw::cutPicture(finished, std::span(places.data(), count))) {
            out.pieces.push_back(piece.piece.toPng());
            out.outlines.push_back(piece.outline.toPng());
        }
        return out;
    }

    struct Entry {
        std::once_flag once;
        CutPicture cut;
    };
    std::array<Entry, kPictureCount> entries_;
};

Bytes boardBackground() {
    constexpr int width = 1280, height = 540;
    Canvas c(width, height);
    c.paint(
        Fill::radial({width / 2.0, height / 2.0}, width * 0.7, Color::hex(0xfff6dc), Color::hex(0xf3cf8e)));
    for (int row = 0; row * 60 < height; ++row)
        for (int col = 0; col * 60 < width; ++col) {
            if ((row + col) % 2) continue;
            c.roundedRect(col * 60 + 6, row * 60 + 6, 48, 48, 12);
            c.fill(Fill::solid(Color::hex(0xffffff, 0.22)));
            c.newPath();
        }
    return c.toJpeg(90);
}

Bytes tray() {
    constexpr int width = 200, height = 540;
    Canvas c(width, height);
    c.roundedRect(6, 4, width - 12, height - 8, 28);
    c.shape(Fill::vertical(0, height, Color::hex(0x9fdcff), Color::hex(0x62b6f0)), Color::hex(0xffffff), 6);
    auto keep = c.saved();
    c.roundedRect(9, 7, width - 18, height - 14, 25);
    cairo_clip(c.cr());
    c.newPath();
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 5; ++col) {
            c.circle(20 + col * 42 + (row % 2) * 21, 16 + row * 28, 7);
            c.fill(Fill::solid(Color::hex(0xffffff, 0.35)));
            c.newPath();
        }
    return c.toPng();
}

Bytes snowflake() {
    constexpr int size = 32;
    Canvas c(size, size);
    c.circle(size / 2.0, size / 2.0, size / 2.0 - 1);
    c.fill(Fill::radial({size / 2.0, size / 2.0}, size / 2.0, Color::hex(0xffffff, 0.5),
                        Color::hex(0xffffff, 0)));
    c.newPath();
    for (int arm = 0; arm < 6; ++arm) {
        const double a = arm * kPi / 3, cx = size / 2.0, cy = size / 2.0;
        cairo_move_to(c.cr(), cx, cy);
        cairo_line_to(c.cr(), cx + std::cos(a) * 13, cy + std::sin(a) * 13);
        for (double side : {-0.6, 0.6}) {
            cairo_move_to(c.cr(), cx + std::cos(a) * 8, cy + std::sin(a) * 8);
            cairo_line_to(c.cr(), cx + std::cos(a + side) * 12, cy + std::sin(a + side) * 12);
        }
    }
    c.stroke(Color::hex(0xffffff), 2.2);
    return c.toPng();
}

} // namespace

void registerJigsaw(Registry& registry) {
    auto cache = std::make_shared<CutCache>();
    for (int p = 0; p < kPictureCount; ++p) {
        const std::string n = std::to_string(p + 1);
        registry.add("res/tupian1/pp_" + n + "_1.png", "picture-2",
                     [cache, p] { return cache->get(p).picture; });
        for (int k = 0; k < jigsaw::PIECE_COUNT[p]; ++k) {
            const std::string suffix = n + "_" + std::to_string(k + 1) + ".png";
            registry.add("res/tupian2/pp_drag_" + suffix, "piece-2",
                         [cache, p, k] { return cache->get(p).pieces[k]; });
            registry.add("res/tupian3/pp_bg_" + suffix, "outline-2",
                         [cache, p, k] { return cache->get(p).outlines[k]; });
        }
    }
    registry.add("ui/bg.jpg", "board-2", boardBackground);
    registry.add("ui/polka.png", "tray-2", tray);
    registry.add("ui/snow.png", "snow-2", snowflake);
}

namespace {
const RecipeModule jigsawModule{"jigsaw", registerJigsaw};
} // namespace

} // namespace assetgen
