/*
 * Decodes small PNGs put together in memory and checks the pixels, the error and the warnings that
 * come back. Each case gives a size, a bit depth, a colour type and raw rows to the test kit,
 * which makes the file that decodePng hands to the decoder. One table covers the ways of storing
 * colour, the other image data that is longer or shorter than its header calls for.
 */
#include "engine/gfx/PngDecoder.h"

#include "tests/support/GfxTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gfxtest::pngChunk;
using gfxtest::pngOfRows;
using Pixels = std::vector<uint8_t>;

// Takes a string with its own length, so zero bytes inside the PNG are passed on like the others.
tb::DecodedPicture decodePng(const std::string& png) {
    return tb::PngDecoder::decode(reinterpret_cast<const unsigned char*>(png.data()), png.size());
}

// Rows of a 2 x 2 picture with filter 0: each row is its filter byte and then its bytes.
std::string rows2(const std::string& top, const std::string& bottom) {
    // The count form is needed for the filter byte: a plain "\0" literal would convert to an empty
    // string.
    return std::string(1, '\0') + top + std::string(1, '\0') + bottom;
}

// Every colour type comes out as 8-bit RGBA with straight alpha; a tRNS colour becomes alpha 0, also
// in 16-bit grey, which SDL_image once decoded to a blue picture.
TEST(PngDecoderTest, EveryColourTypeDecodesToRgba) {
    // The length 9, three entries of three bytes, is given because the literal alone would end at
    // its first zero byte.
    const std::string palette = pngChunk("PLTE", std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff", 9));
    struct Case {
        const char* name;
        std::string png;
        // Worked cases: 1-bit grey reads from the top bit, so 0x80 gives 255 then 0, and 0x40
        // gives 0 then 255. 16-bit grey 0x1234 comes out as 18, which is 0x12. With a palette,
        // tRNS lists alphas for the first two entries and the third stays at 255.
        Pixels rgba;
    } cases[] = {
        {"RGBA",
         pngOfRows(2, 2, 8, 6,
                   rows2(std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
                         std::string("\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 8))),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"RGB",
         pngOfRows(
             2, 2, 8, 2,
             rows2(std::string("\x01\x02\x03\x04\x05\x06", 6), std::string("\x07\x08\x09\x0a\x0b\x0c", 6))),
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
        {"palette with tRNS",
         pngOfRows(2, 2, 8, 3, rows2(std::string("\x00\x01", 2), std::string("\x02\x00", 2)),
                   palette + pngChunk("tRNS", std::string("\x80\xff", 2))),
         {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 128}},
        {"1-bit grey",
         pngOfRows(2, 2, 1, 0, rows2(std::string("\x80", 1), std::string("\x40", 1))),
         {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey and alpha",
         pngOfRows(2, 2, 8, 4, rows2(std::string("\x10\x20\x30\x40", 4), std::string("\x50\x60\x70\x80", 4))),
         {16, 16, 16, 32, 48, 48, 48, 64, 80, 80, 80, 96, 112, 112, 112, 128}},
        {"16-bit grey with tRNS",
         pngOfRows(2, 2, 16, 0, rows2(std::string("\xff\xff\x12\x34", 4), std::string("\x00\x00\xff\xff", 4)),
                   pngChunk("tRNS", std::string("\xff\xff", 2))),
         {255, 255, 255, 0, 18, 18, 18, 255, 0, 0, 0, 255, 255, 255, 255, 0}},
        {"interlaced RGB",
         pngOfRows(1, 1, 8, 2, std::string("\x00\x0a\x14\x1e", 4), "", true),
         {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::DecodedPicture picture = decodePng(c.png);
        EXPECT_EQ(picture.error, "");
        EXPECT_EQ(picture.rgba, c.rgba);
        EXPECT_TRUE(picture.warnings.empty()) << testing::PrintToString(picture.warnings);
    }
}

// Image data that disagrees with the header is told in the one pass that decodes it: more than the
// header calls for decodes what it calls for, less fails.
TEST(PngDecoderTest, ImageDataOfAnotherAmountThanTheHeaderIsNamed) {
    // Eight zero bytes: four rows of a filter byte and one grey byte each.
    const std::string fourRows = std::string(4, '\0') + std::string(4, '\0');
    struct Case {
        const char* name;
        std::string png;
        bool decodes;
        const char* warning; // null: none
    } cases[] = {
        {"two rows for a header of one", pngOfRows(1, 1, 8, 0, std::string("\x00\x07\x00\x08", 4)), true,
         "its image data holds more than the 1 x 1 of its header"},
        {"one row for a header of four", pngOfRows(1, 4, 8, 0, std::string("\x00\x07", 2)), false,
         "its image data holds less than the 1 x 4 of its header"},
        {"as the header says", pngOfRows(1, 4, 8, 0, fourRows), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::DecodedPicture picture = decodePng(c.png);
        // Pixels and error exclude each other: a picture that decodes has no error, and one that
        // fails has no pixels.
        EXPECT_EQ(!picture.rgba.empty(), c.decodes);
        EXPECT_EQ(picture.error.empty(), c.decodes) << picture.error;
        if (c.warning) {
            // Compares the whole list, so a second warning would fail too. The short picture gets
            // its warning as well as an error.
            EXPECT_EQ(picture.warnings, std::vector<std::string>{c.warning});
        } else {
            EXPECT_TRUE(picture.warnings.empty()) << testing::PrintToString(picture.warnings);
        }
    }
    // The header's single row holds 7, which becomes the grey pixel; the 8 of the surplus row is
    // left out.
    EXPECT_EQ(decodePng(pngOfRows(1, 1, 8, 0, std::string("\x00\x07\x00\x08", 4))).rgba,
              (Pixels{7, 7, 7, 255}));
}

} // namespace
