/*
 * Lays pictures out on a grid and returns the sheet as PNG bytes. Paths are first filtered by file
 * name and either grouped into pages by folder or drawn onto one sheet. For a sheet, each picture
 * is read through readPlain(), decoded, scaled down to fit its cell and drawn over a checkerboard
 * with its name and size below. A failure stays within its own cell, so one bad file does not cost
 * the rest of the page.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "Generator.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kCell = 180;  // cell width
constexpr int kThumb = 150; // largest thumbnail side
constexpr int kLabel = 26;  // label band under the thumbnail
constexpr int kHeader = 40;

// Shows through the transparent parts of a picture, so it has to be drawn first. Tiles are 10
// units wide and may overhang: a width of 25 takes three columns, and the clip cuts the last one
// at 25. `keep` lifts the clip again on return.
void checkerboard(Canvas& sheet, double x, double y, double w, double h) {
    auto keep = sheet.saved();
    sheet.newPath();
    cairo_rectangle(sheet.cr(), x, y, w, h);
    cairo_clip(sheet.cr());
    for (int row = 0; row * 10 < h; ++row)
        for (int col = 0; col * 10 < w; ++col) {
            cairo_rectangle(sheet.cr(), x + col * 10, y + row * 10, 10, 10);
            sheet.fill(Fill::solid(Color::hex((row + col) % 2 ? 0xd8d8d8 : 0xf4f4f4)));
            // fill() keeps the path, so without this each tile would repaint all earlier ones in
            // its own colour.
            sheet.newPath();
        }
}

// Shrinks the text in half steps from 11 until it fits the cell less 6 units, but not below 6,
// where a very long name may run over its neighbours.
void label(Canvas& sheet, const std::string& text, double cx, double cy) {
    double size = 11;
    while (size > 6 && sheet.measureText(text, size).width > kCell - 6)
        size -= 0.5;
    sheet.text(text, cx, cy, size, Fill::solid(Color::hex(0x202020)));
}

} // namespace

// The match is case-sensitive: "a.png" counts, "a.PNG" does not.
bool isPictureName(const std::string& path) {
    for (const char* ext : {".png", ".jpg", ".kvrnt", ".kvjpg"})
        if (path.ends_with(ext)) return true;
    return false;
}

std::map<std::string, std::vector<std::string>> contactSheetPages(const std::vector<std::string>& paths) {
    std::map<std::string, std::vector<std::string>> pages;
    for (const std::string& path : paths) {
        if (!isPictureName(path)) continue;
        std::string folder = std::filesystem::path(path).parent_path().generic_string();
        std::replace(folder.begin(), folder.end(), '/', '-');
        pages[folder.empty() ? "top" : folder].push_back(path);
    }
    return pages;
}

Bytes makeContactSheet(const std::filesystem::path& outDir, const std::vector<std::string>& paths,
                       unsigned char scrambleOffset, const std::string& title, int columns) {
    std::vector<std::string> pictures;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(pictures), isPictureName);
    std::sort(pictures.begin(), pictures.end());
    const int cols = std::max(columns, 1);
    // Rounds up: 25 pictures in 12 columns give (25 + 11) / 12 = 3 rows. An empty list still gets
    // one blank row under the title.
    const int rows = std::max<int>(1, (static_cast<int>(pictures.size()) + cols - 1) / cols);
    const int cellHeight = kThumb + kLabel + 8;
    Canvas sheet(cols * kCell, kHeader + rows * cellHeight);
    sheet.clear(Color::hex(0xffffff));
    sheet.text(title + ": " + std::to_string(pictures.size()) + " pictures", sheet.width() / 2.0,
               kHeader / 2.0, 18, Fill::solid(Color::hex(0x303030)));

    for (size_t i = 0; i < pictures.size(); ++i) {
        // With 12 columns, picture 13 lands in column 1 of row 1, at x = 180 and y = 40 + 184 =
        // 224.
        const double x = static_cast<double>(i % cols) * kCell;
        const double y = kHeader + static_cast<double>(i / cols) * cellHeight;
        const double boxX = x + (kCell - kThumb) / 2.0, boxY = y + 4;
        try {
            const Canvas picture = Canvas::decode(readPlain(outDir / pictures[i], scrambleOffset));
            // Only shrinks. A 300x200 picture gets scale 0.5 and becomes 150x100, centred 25 units
            // down the box; a 32x32 one keeps its size.
            const double scale = std::min(1.0, double(kThumb) / std::max(picture.width(), picture.height()));
            const double w = picture.width() * scale, h = picture.height() * scale;
            checkerboard(sheet, boxX + (kThumb - w) / 2, boxY + (kThumb - h) / 2, w, h);
            sheet.draw(picture, boxX + (kThumb - w) / 2, boxY + (kThumb - h) / 2, scale);
            label(sheet,
                  pictures[i] + "  " + std::to_string(picture.width()) + "x" +
                      std::to_string(picture.height()),
                  x + kCell / 2.0, boxY + kThumb + kLabel / 2.0);
        } catch (const std::exception&) {
            sheet.roundedRect(boxX, boxY, kThumb, kThumb, 8);
            sheet.fill(Fill::solid(Color::hex(0xff4040)));
            sheet.newPath();
            label(sheet, pictures[i] + "  (broken)", x + kCell / 2.0, boxY + kThumb + kLabel / 2.0);
        }
    }
    return sheet.toPng();
}

} // namespace assetgen
