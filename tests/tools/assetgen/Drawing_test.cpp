// Encoders, sheet packing and bitmap fonts of the generator.
#include "BmFont.h"
#include "Canvas.h"
#include "Plist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

using namespace assetgen;

namespace {

// Moves the wanted byte to the bottom and masks off the rest: for 0x2060c0, shift 16 gives 0x20
// and shift 0 gives 0xc0.
uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xff;
}

} // namespace

TEST(CanvasTest, PngAndJpegDecodeBackToTheDrawing) {
    Canvas canvas(64, 48);
    canvas.clear(Color::hex(0x2060c0));
    canvas.roundedRect(8, 8, 24, 24, 6);
    canvas.fill(Fill::solid(Color::hex(0xff0000)));

    const Canvas png = Canvas::decode(canvas.toPng());
    EXPECT_EQ(png.width(), 64);
    EXPECT_EQ(png.height(), 48);
    // PNG is lossless, so the pixel must come back exactly.
    EXPECT_EQ(png.pixel(20, 20), canvas.pixel(20, 20));

    const Canvas jpeg = Canvas::decode(canvas.toJpeg(90));
    ASSERT_EQ(jpeg.width(), 64);
    // (20, 20) lies in the red square, (50, 40) on the blue background.
    const uint32_t red = jpeg.pixel(20, 20), blue = jpeg.pixel(50, 40);
    // JPEG is lossy, so the colours are only bounded: red stays above 200, and the background's
    // blue may stray 12 from 192.
    EXPECT_GT(channel(red, 16), 200u);
    EXPECT_LT(channel(red, 0), 60u);
    EXPECT_NEAR(static_cast<int>(channel(blue, 0)), 0xc0, 12);

    const Canvas corner = canvas.crop(8, 8, 10, 10);
    EXPECT_EQ(corner.width(), 10);
    // The crop starts at (8, 8), so its (5, 5) is the drawing's (13, 13).
    EXPECT_EQ(corner.pixel(5, 5), canvas.pixel(13, 13));
    // Three bytes that form no picture must throw rather than yield an empty canvas.
    EXPECT_THROW(Canvas::decode(Bytes{1, 2, 3}), std::runtime_error);
}

TEST(SheetTest, ShelvesKeepFramesApartAndInsideTheTexture) {
    std::vector<FrameSize> sizes;
    // The remainder is taken before the addition, so widths stay within 20..109 and heights within
    // 10..79. Frame 13 is 21 x 39: 91 % 90 = 1 and 169 % 70 = 29.
    for (int i = 0; i < 30; ++i)
        sizes.push_back({std::string("f").append(std::to_string(i)), 20 + i * 7 % 90, 10 + i * 13 % 70});
    const SheetLayout layout = packShelves(sizes, 256, 2);
    ASSERT_EQ(layout.frames.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackedFrame& a = layout.frames[i];
        // Frames come back in input order, which is what lets index i compare the two lists.
        EXPECT_EQ(a.name, sizes[i].name);
        EXPECT_EQ(a.width, sizes[i].width);
        EXPECT_LE(a.x + a.width, layout.width);
        EXPECT_LE(a.y + a.height, layout.height);
        EXPECT_LE(layout.width, 256);
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const PackedFrame& b = layout.frames[j];
            // Two frames are apart if one ends at or before the start of the other on either axis;
            // shared edges pass.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
    // Names must be unique, and a frame wider than the allowed texture is refused instead of being
    // clipped.
    EXPECT_THROW(packShelves({{"a", 4, 4}, {"a", 4, 4}}), std::invalid_argument);
    EXPECT_THROW(packShelves({{"wide", 300, 4}}, 256), std::invalid_argument);

    // One frame at (2, 3) of 10 x 11 in a 32 x 16 sheet. The ampersand in its name must be escaped
    // to keep the XML valid.
    const Bytes plist = sheetPlist({32, 16, {{"a&b.png", 2, 3, 10, 11}}}, "sheet.png");
    const std::string text(plist.begin(), plist.end());
    EXPECT_NE(text.find("<key>a&amp;b.png</key>"), std::string::npos);
    EXPECT_NE(text.find("<string>{{2,3},{10,11}}</string>"), std::string::npos);
    EXPECT_NE(text.find("<string>{32,16}</string>"), std::string::npos);
    EXPECT_NE(text.find("<string>sheet.png</string>"), std::string::npos);
}

TEST(BmFontTest, EveryGlyphLiesOnThePage) {
    const Canvas::FontSession fonts;
    const std::string chars = "0123456789- ";
    const BmFontFiles font = makeBmFont("Test", chars, "test.png", BmFontStyle{});
    const Canvas page = Canvas::decode(font.png);
    std::istringstream fnt(std::string(font.fnt.begin(), font.fnt.end()));
    std::string line;
    int glyphs = 0;
    while (std::getline(fnt, line)) {
        if (line.starts_with("page ")) {
            EXPECT_NE(line.find("file=\"test.png\""), std::string::npos);
        }
        if (!line.starts_with("char ")) continue;
        ++glyphs;
        int id = 0, x = 0, y = 0, w = 0, h = 0;
        // The five fields must appear in this order. A partial match ends the test, as the checks
        // below would otherwise use zeros.
        ASSERT_EQ(std::sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h),
                  5);
        EXPECT_NE(chars.find(static_cast<char>(id)), std::string::npos);
        EXPECT_LE(x + w, page.width());
        EXPECT_LE(y + h, page.height());
        // A space has nothing to draw, so it alone may have an empty box.
        if (id != ' ') {
            EXPECT_GT(w * h, 0) << static_cast<char>(id);
        }
    }
    // The 12 characters asked for, space included, must give 12 char lines.
    EXPECT_EQ(glyphs, static_cast<int>(chars.size()));
    // A repeated character is refused, and so is one outside ASCII, here two bytes of UTF-8.
    EXPECT_THROW(makeBmFont("Test", "aa", "t.png", {}), std::invalid_argument);
    EXPECT_THROW(makeBmFont("Test", "\xc3\xa9", "t.png", {}), std::invalid_argument);
}
