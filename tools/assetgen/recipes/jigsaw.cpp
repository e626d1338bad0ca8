// Jigsaw pictures: every finished picture with its pieces and outlines cut to the piece-layout table,
// plus the board background, the tray and the snowflake of the completion snow.
#include "Recipes.h"
#include "assets/DesignSize.h"
#include "jigsaw_cut.h"
#include "jigsaw_layout.h"
#include "jigsaw_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
    constexpr int width = DesignSize::MAX_VISIBLE_WIDTH, height = DesignSize::HEIGHT;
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

// The game fits a piece lying in the tray to the tray's width less 80 points and puts the tray's
// middle at 4/5 of the visible width, its slots from the bottom up. 144 pixels keep the pieces clear
// of the music button (100 points, 60 from the right and the top edge) down to 720-point-wide
// screens; the board leaves the picture's top transparent so that it ends below that button, above
// the four slots the game fills.
Bytes tray() {
    constexpr int width = 144, height = DesignSize::HEIGHT, top = 118;
    Canvas c(width, height);
    c.roundedRect(6, top, width - 12, height - top - 4, 28);
    c.shape(Fill::vertical(top, height, Color::hex(0x9fdcff), Color::hex(0x62b6f0)), Color::hex(0xffffff), 6);
    auto keep = c.saved();
    c.roundedRect(9, top + 3, width - 18, height - top - 10, 25);
    cairo_clip(c.cr());
    c.newPath();
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 4; ++col) {
            c.circle(20 + col * 36 + (row % 2) * 18, top + 12 + row * 28, 7);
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

// The game's picture path for picture p and piece k, both 0-based.
std::string path(const char* pattern, int p, int k = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, p + 1, k + 1);
    return text;
}

} // namespace

void registerJigsaw(Registry& registry) {
    auto cache = std::make_shared<CutCache>();
    for (int p = 0; p < kPictureCount; ++p) {
        registry.add(path(JigsawLayout::WHOLE_PICTURE, p), "picture-2",
                     [cache, p] { return cache->get(p).picture; });
        for (int k = 0; k < jigsaw::PIECE_COUNT[p]; ++k) {
            registry.add(path(JigsawLayout::PIECE_PICTURE, p, k), "piece-2",
                         [cache, p, k] { return cache->get(p).pieces[k]; });
            registry.add(path(JigsawLayout::OUTLINE_PICTURE, p, k), "outline-2",
                         [cache, p, k] { return cache->get(p).outlines[k]; });
        }
    }
    registry.add(JigsawLayout::BACKGROUND, "board-2", boardBackground);
    registry.add(JigsawLayout::TRAY, "tray-3", tray);
    registry.add(JigsawLayout::SNOWFLAKE, "snow-2", snowflake);
}

namespace {
const RecipeModule jigsawModule{"jigsaw", registerJigsaw};
} // namespace

} // namespace assetgen
