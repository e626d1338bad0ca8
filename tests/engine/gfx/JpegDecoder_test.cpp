#include "engine/gfx/JpegDecoder.h"

#include "tests/support/GfxTestKit.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

tb::DecodedPicture decode(const std::string& jpeg) {
    return tb::JpegDecoder::decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
}

// A picture of one colour in components x 8 bits (1: grey, 3: RGB, 4: CMYK as Adobe writes it).
std::string uniformJpeg(int components, J_COLOR_SPACE space, std::vector<JSAMPLE> sample) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (unsigned x = 0; x < info.image_width; ++x)
        row.insert(row.end(), sample.begin(), sample.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    free(buffer);
    return bytes;
}

// Grey and colour pictures come out as opaque RGBA; a CMYK one (stored inverted, with Adobe's
// marker) as the colour its inks make, where SDL_image once gave its ink values as colour and alpha.
TEST(JpegDecoderTest, GreyColourAndCmykDecodeToOpaqueRgba) {
    struct Case {
        const char* name;
        std::string jpeg;
        int r, g, b;
    } cases[] = {
        {"grey", uniformJpeg(1, JCS_GRAYSCALE, {100}), 100, 100, 100},
        {"RGB", uniformJpeg(3, JCS_RGB, {200, 40, 90}), 200, 40, 90},
        {"CMYK", uniformJpeg(4, JCS_CMYK, {255, 127, 0, 255}), 255, 127, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::DecodedPicture picture = decode(c.jpeg);
        ASSERT_EQ(picture.error, "");
        ASSERT_EQ(picture.width, 16);
        ASSERT_EQ(picture.height, 8);
        ASSERT_EQ(picture.rgba.size(), size_t(16 * 8 * 4));
        const uint8_t* p = &picture.rgba[(3 * 16 + 5) * 4];
        EXPECT_NEAR(p[0], c.r, 2);
        EXPECT_NEAR(p[1], c.g, 2);
        EXPECT_NEAR(p[2], c.b, 2);
        EXPECT_EQ(p[3], 255);
    }
}

// Data cut short decodes (libjpeg fills the rest); data that is no JPEG past its start fails with
// libjpeg's reason.
TEST(JpegDecoderTest, DataCutShortDecodesAndBrokenDataFailsWithItsReason) {
    const std::string jpeg = gfxtest::jpegBytes(64, 64);
    EXPECT_EQ(decode(jpeg.substr(0, jpeg.size() - 40)).rgba.size(), size_t(64 * 64 * 4));
    tb::DecodedPicture broken = decode(std::string("\xff\xd8\xff\x01garbage", 11));
    EXPECT_TRUE(broken.rgba.empty());
    EXPECT_FALSE(broken.error.empty());
}

} // namespace
