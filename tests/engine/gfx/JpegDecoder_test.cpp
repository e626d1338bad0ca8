#include "engine/gfx/JpegDecoder.h"

#include "tests/support/GfxTestKit.h"
#include "tests/support/JpegWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

tb::DecodedPicture decodeJpeg(const std::string& jpeg) {
    return tb::JpegDecoder::decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
}

// A picture of one colour in components x 8 bits (1: grey, 3: RGB, 4: CMYK as Adobe writes it).
std::string uniformJpeg(int components, J_COLOR_SPACE space, std::vector<JSAMPLE> sample) {
    const int width = 16;
    auto quality = [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 100, TRUE); };
    return jpegtest::writeJpeg(width, 8, components, space, quality, [&](int, JSAMPLE* row) {
        for (int x = 0; x < width; ++x)
            std::copy(sample.begin(), sample.end(), row + size_t(x) * sample.size());
    });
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
        tb::DecodedPicture picture = decodeJpeg(c.jpeg);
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
    EXPECT_EQ(decodeJpeg(jpeg.substr(0, jpeg.size() - 40)).rgba.size(), size_t(64 * 64 * 4));
    tb::DecodedPicture broken = decodeJpeg(std::string("\xff\xd8\xff\x01garbage", 11));
    EXPECT_TRUE(broken.rgba.empty());
    EXPECT_FALSE(broken.error.empty());
}

} // namespace
