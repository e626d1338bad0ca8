/*
 * Checks how PNG and JPEG data become RGBA textures, which data is refused and with what message,
 * and how the texture cache keeps and lets go of them. Most decoding tests build bytes in memory,
 * often damaging a sound picture at a known offset, wrap them with dataOf and look for the reason
 * in the captured log through logged. The cache tests write files into a sandbox and go through
 * the file loader instead. Log lines pile up within a test, so a case that depends on its own
 * lines clears the capture first.
 */
#include "assets/ScrambledAssets.h"
#include "engine/base/Log.h"
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Data.h"
#include "engine/io/FileLoader.h"
#include "tests/support/GfxTestKit.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using tb::Texture;

// Copies the bytes into a buffer that the returned Data takes over. A size larger than the bytes
// pads the end with zeros; a smaller one, such as the default 0, is raised to their length so the
// copy cannot overrun.
tb::Data dataOf(const std::string& bytes, size_t size = 0) {
    size = std::max(size, bytes.size());
    auto buffer = std::make_unique<unsigned char[]>(size);
    std::memset(buffer.get(), 0, size);
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return tb::Data(std::move(buffer), size);
}

// True when some captured line contains the text. Lines from before the last clear are gone, but
// those of earlier calls since then still match.
bool logged(const std::string& part) {
    for (const std::string& line : tb::LogCapture::instance().lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class TextureTest : public ::testing::Test {
  protected:
    iostate::Sandbox box;
};

TEST_F(TextureTest, DecodesPngToRgbaTopRowFirst) {
    // Red, half-transparent green, fully transparent blue and an opaque mixed colour. Expecting
    // the same bytes back shows that colours are not multiplied by alpha: green stays 255 at alpha
    // 128, and blue survives alpha 0.
    const std::vector<uint8_t> rgba = {255, 0, 0,   255, 0,  255, 0,  128, //
                                       0,   0, 255, 0,   10, 20,  30, 255};
    Texture* t = Texture::decode(dataOf(gfxtest::pngBytes(2, 2, rgba)), "two.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->key(), "two.png");
    EXPECT_EQ(t->pixels(), rgba);
    EXPECT_FALSE(t->opaque());
}

TEST_F(TextureTest, APictureIsOpaqueOnlyWhenEveryPixelIs) {
    std::vector<uint8_t> rgba(3 * 2 * 4, 255);
    Texture* solid = Texture::create(3, 2, rgba, "solid");
    // The change sits in the alpha of the sixth and last pixel, one below full, so a scan that
    // stops early or tolerates near-opaque values would give the wrong answer.
    rgba.back() = 254; // the last pixel
    Texture* lastTranslucent = Texture::create(3, 2, rgba, "last translucent");
    ASSERT_TRUE(solid && lastTranslucent);
    EXPECT_TRUE(solid->opaque());
    EXPECT_FALSE(lastTranslucent->opaque());
}

TEST_F(TextureTest, DecodesJpeg) {
    Texture* t = Texture::decode(dataOf(gfxtest::jpegBytes(7, 5)), "photo.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 7);
    EXPECT_EQ(t->height(), 5);
    EXPECT_EQ(t->pixels().size(), 7u * 5 * 4);
    // JPEG carries no alpha, so the decoder has to fill in 255 as the fourth byte of a pixel.
    EXPECT_EQ(t->pixels()[3], 255); // opaque
    EXPECT_TRUE(t->opaque());
}

TEST_F(TextureTest, PicturesLargerThan4096AreRefusedByTheirHeader) {
    struct Case {
        // The cap is inclusive and applies to each side by itself: 4096 x 1 passes, while 4097 x 1
        // is refused although it has few pixels.
        int w, h;
        bool accepted;
    } cases[] = {{4096, 1, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false}, {5000, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        tb::LogCapture::instance().clear();
        Texture* t = Texture::decode(dataOf(gfxtest::pngBytes(c.w, c.h)), "big.png");
        EXPECT_EQ(t != nullptr, c.accepted);
        EXPECT_EQ(logged("big.png is " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                         ", larger than 4096 x 4096"),
                  !c.accepted);
    }
}

TEST_F(TextureTest, OversizedHeaderIsRefusedBeforeDecoding) {
    // Only the header claims the size: decoding it would fail with another message.
    std::string png = gfxtest::pngBytes(1, 1);
    // PNG stores its sizes with the high byte first: 0x1388 = 5000. The header's checksum is not
    // renewed, so the message about size also shows that the size is judged before the checksum.
    const unsigned char width[4] = {0, 0, 0x13, 0x88}; // 5000
    const unsigned char height[4] = {0, 0, 0, 10};
    std::memcpy(png.data() + 16, width, 4);
    std::memcpy(png.data() + 20, height, 4);
    EXPECT_EQ(Texture::decode(dataOf(png), "claims.png"), nullptr);
    EXPECT_TRUE(logged("claims.png is 5000 x 10, larger than 4096 x 4096; refused"));
    EXPECT_FALSE(logged("cannot decode"));

    std::string jpeg = gfxtest::jpegBytes(8, 8);
    // From the frame marker come 2 marker bytes, 2 of length, 1 of precision and 2 of height,
    // which puts the width at offsets 7 and 8. The height stays 8, hence 5000 x 8 in the message.
    size_t sof = jpeg.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    jpeg[sof + 7] = char(0x13); // width 5000
    jpeg[sof + 8] = char(0x88);
    EXPECT_EQ(Texture::decode(dataOf(jpeg), "claims.jpg"), nullptr);
    EXPECT_TRUE(logged("claims.jpg is 5000 x 8, larger than 4096 x 4096; refused"));
}

TEST_F(TextureTest, DataOver32MiBIsRefused) {
    // 32 * 1024 * 1024 = 33554432 bytes is still accepted; one more, 33554433, is refused.
    const size_t limit = size_t(32) * 1024 * 1024;
    const std::string png = gfxtest::pngBytes(1, 1);
    EXPECT_EQ(Texture::decode(dataOf(png, limit + 1), "padded.png"), nullptr);
    EXPECT_TRUE(logged("padded.png has 33554433 bytes, more than 32 MiB; refused"));
    // Trailing bytes after the picture's end are no reason to refuse it.
    EXPECT_NE(Texture::decode(dataOf(png, limit), "padded.png"), nullptr);

    // A file that large is not even read.
    std::string padded = png;
    padded.resize(limit + 1);
    box.write("assets/huge.png", padded);
    bool read = false;
    // The filter is handed the content of files that are loaded, so the flag staying false shows
    // that the size was checked before reading.
    tb::FileLoader::instance().setContentFilter(
        [&](const std::string&, unsigned char*, size_t) { read = true; });
    tb::LogCapture::instance().clear();
    EXPECT_EQ(tb::TextureCache::instance().addImage("huge.png"), nullptr);
    EXPECT_TRUE(logged("assets/huge.png has 33554433 bytes, more than 32 MiB; refused"));
    EXPECT_FALSE(read);
}

TEST_F(TextureTest, BrokenDataIsRefusedWithALogLine) {
    const std::string png = gfxtest::pngBytes(4, 4);
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes end 7 bytes into the next
    // chunk's 8-byte length and type. The size is readable, but no IEND can be found.
    std::string cutBody = png.substr(0, 40);
    struct Case {
        // The 12-byte PNG stops before its size fields, and the JPEG goes straight from its start
        // marker to its end marker without a frame. Both are recognised by format yet have no size
        // to report.
        std::string bytes, log;
    } cases[] = {
        {"GIF89a\x01\x00\x01\x00", "bad.pic is neither PNG nor JPEG; refused"},
        {"plain text, not a picture", "bad.pic is neither PNG nor JPEG; refused"},
        {png.substr(0, 12), "bad.pic has no readable picture size; refused"},
        {"\xff\xd8\xff\xd9", "bad.pic has no readable picture size; refused"},
        {cutBody, "bad.pic: the data ends before its IEND chunk; refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        tb::LogCapture::instance().clear();
        EXPECT_EQ(Texture::decode(dataOf(c.bytes), "bad.pic"), nullptr);
        EXPECT_TRUE(logged(c.log));
    }
    // Empty data has a message of its own and is not reported as an unknown format.
    EXPECT_EQ(Texture::decode(tb::Data(), "none.png"), nullptr);
    EXPECT_TRUE(logged("no data for none.png"));
}

using gfxtest::be32;
using gfxtest::pngChunk;

// The 4 x 4 test picture with its chunks after the signature changed by edit (IHDR is at 8, its
// width at 16, its checksum at 29, the first chunk after it at 33).
std::string editedPng(const std::function<void(std::string&)>& edit) {
    // Works on a fresh picture each time, so one case's damage cannot leak into another. Edits
    // that change the length shift the later offsets.
    std::string png = gfxtest::pngBytes(4, 4);
    edit(png);
    return png;
}

// Hostile pictures: chunks that claim more than the file holds never reach the decoder (one claiming
// 16 MiB once hung it); what a decoder would only warn about, or a size the image data disagrees
// with, is logged.
TEST_F(TextureTest, HostilePngAndJpegDataIsRefusedOrLoggedBeforeDecoding) {
    // The 13 data bytes are width, height, bit depth 8, colour type 6 (RGBA) and three zeros; the
    // explicit length 5 keeps those zeros from ending the string. With length, type and checksum
    // the chunk is 25 bytes, exactly what replace(8, 25, ...) takes out.
    const std::string ihdr1x1 = pngChunk("IHDR", be32(1) + be32(1) + std::string("\x08\x06\x00\x00\x00", 5));
    const std::string jpeg = gfxtest::jpegBytes(64, 64);
    struct Case {
        const char* name;
        std::string bytes;
        // The log text is expected either way: as the reason for a refusal when this is false, or
        // as a warning beside a usable texture when it is true.
        bool decodes;
        // The numbers follow from the edits: 16 << 20 is 16777216 claimed bytes with two present,
        // an IEND chunk is 12 bytes long with no data, and p[19] is the low byte of the width,
        // changed from 4 to 1 without renewing the checksum.
        std::string log;
    } cases[] = {
        {"bKGD claiming 16 MiB",
         editedPng([](std::string& p) { p.insert(33, be32(16 << 20) + "bKGD\x01\x02"); }), false,
         "bad.pic: chunk bKGD claims 16777216 bytes, past the end of the data; refused"},
        {"IDAT running past the end", editedPng([](std::string& p) { p.replace(33, 4, be32(1000)); }), false,
         "claims 1000 bytes, past the end of the data; refused"},
        {"no IEND", editedPng([](std::string& p) { p.resize(p.size() - 12); }), false,
         "bad.pic: the data ends before its IEND chunk; refused"},
        {"IHDR of 12 bytes", editedPng([](std::string& p) { p.replace(8, 4, be32(12)); }), false,
         "bad.pic: the first chunk is not a 13-byte IHDR; refused"},
        {"header rewritten to 1 x 1", editedPng([&](std::string& p) { p.replace(8, 25, ihdr1x1); }), true,
         "bad.pic: its image data holds more than the 1 x 1 of its header"},
        {"header rewritten, checksum left", editedPng([](std::string& p) { p[19] = 1; }), false,
         "bad.pic: chunk IHDR fails its checksum"},
        {"ancillary checksum broken", editedPng([](std::string& p) {
             std::string text = pngChunk("tEXt", "k\0v");
             // Flips one bit of the chunk's last byte, which belongs to its checksum. The
             // lower-case first letter marks tEXt as ancillary, so the picture still decodes with
             // a warning, whereas the same fault in IHDR is fatal.
             text.back() ^= 1;
             p.insert(33, text);
         }),
         true, "bad.pic: chunk tEXt fails its checksum"},
        {"JPEG cut short", jpeg.substr(0, jpeg.size() - 40), true,
         "bad.pic: the data ends before its end-of-image marker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::LogCapture::instance().clear();
        Texture* t = Texture::decode(dataOf(c.bytes), "bad.pic");
        EXPECT_EQ(t != nullptr, c.decodes);
        EXPECT_TRUE(logged(c.log)) << testing::PrintToString(tb::LogCapture::instance().lines());
    }
    // Sound pictures log nothing.
    tb::LogCapture::instance().clear();
    EXPECT_NE(Texture::decode(dataOf(gfxtest::pngBytes(4, 4)), "good.png"), nullptr);
    EXPECT_NE(Texture::decode(dataOf(jpeg), "good.jpg"), nullptr);
    EXPECT_TRUE(tb::LogCapture::instance().lines().empty())
        << testing::PrintToString(tb::LogCapture::instance().lines());
}

TEST_F(TextureTest, PicturesThatCostOutOfProportionAreRefusedBeforeDecoding) {
    // Passing -1 gives the library's usual progressive script, and 0 gives 190 scans. The count
    // matters because a small progressive file can make the decoder go over the whole picture once
    // per scan.
    const hostile::Jpeg standard = hostile::progressiveJpeg(40, 30, -1);
    const hostile::Jpeg manyScans = hostile::progressiveJpeg(40, 30, 0);
    ASSERT_EQ(manyScans.scans, 190);
    struct Case {
        const char* name;
        std::string bytes;
        // The caller's own cap, which may be lower than MAX_DIMENSION. Like that one it is
        // inclusive: 1024 passes a cap of 1024 and 1025 does not.
        int maxDimension;
        const char* refusal; // null: decodes
    } cases[] = {
        {"libjpeg's progressive script", standard.bytes, Texture::MAX_DIMENSION, nullptr},
        {"190 scans", manyScans.bytes, Texture::MAX_DIMENSION,
         "Texture: pic is a JPEG of 190 scans, more than 32; refused"},
        {"4096 x 4096 against a cap of 1024", hostile::largePng(4096, 4096), 1024,
         "Texture: pic is 4096 x 4096, larger than 1024 x 1024; refused"},
        {"1024 x 8 at the cap", hostile::largePng(1024, 8), 1024, nullptr},
        {"1025 x 8 over it", hostile::largePng(1025, 8), 1024,
         "Texture: pic is 1025 x 8, larger than 1024 x 1024; refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tb::LogCapture::instance().clear();
        // decodePixels returns its messages in notes and leaves the log alone, so that code
        // decoding on another thread can have them logged on the game thread.
        tb::DecodedImage image = Texture::decodePixels(dataOf(c.bytes), "pic", c.maxDimension);
        EXPECT_EQ(image.ok(), c.refusal == nullptr);
        if (c.refusal) {
            // Exactly one note is expected, so a refused picture must not go on to collect decoder
            // messages.
            EXPECT_EQ(image.notes, std::vector<std::string>{c.refusal});
        }
        EXPECT_TRUE(tb::LogCapture::instance().lines().empty()) << "decodePixels only notes";
    }
    const auto* jpeg = reinterpret_cast<const unsigned char*>(standard.bytes.data());
    // The scan count comes from the header reader, without decoding. It has to match the
    // generator's own count, and a baseline picture counts as one scan.
    EXPECT_EQ(tb::ImageHeader::read(jpeg, standard.bytes.size()).scans, standard.scans);
    const std::string baseline = gfxtest::jpegBytes(7, 5);
    EXPECT_EQ(
        tb::ImageHeader::read(reinterpret_cast<const unsigned char*>(baseline.data()), baseline.size()).scans,
        1);
}

// A frame stores height before width: 00 20 00 30 is 32 high and 48 wide. A segment's length
// includes its own two bytes, so APP0 with length 4 has two bytes to skip. Marker C4 lies among
// the frame markers but holds Huffman tables, so the reader must pass over it to C1.
TEST(ImageHeaderTest, FindsTheJpegFrameBehindOtherSegments) {
    using F = tb::ImageHeader::Format;
    struct Case {
        const char* name;
        // The byte strings are given with explicit lengths because they contain zeros, which would
        // otherwise end them early.
        std::string bytes;
        // The format is recognised from the opening bytes even when no size can be read; width and
        // height are then 0, which callers can take as unreadable.
        F format;
        int w, h;
    } cases[] = {
        {"baseline after APP0",
         std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x0b\x08\x00\x20\x00\x30", 17), F::Jpeg, 48,
         32},
        {"progressive after fill bytes",
         std::string("\xff\xd8\xff\xff\xff\xc2\x00\x0b\x08\x01\x00\x00\x02", 13), F::Jpeg, 2, 256},
        {"huffman table is no frame",
         std::string("\xff\xd8\xff\xc4\x00\x02\xff\xc1\x00\x0b\x08\x00\x05\x00\x06", 15), F::Jpeg, 6, 5},
        {"frame cut short", std::string("\xff\xd8\xff\xc0\x00\x0b\x08\x00", 8), F::Jpeg, 0, 0},
        {"segment length runs past the end", std::string("\xff\xd8\xff\xe1\xff\xff\x00", 7), F::Jpeg, 0, 0},
        {"scan before any frame", std::string("\xff\xd8\xff\xda\x00\x02", 6), F::Jpeg, 0, 0},
        {"png without IHDR",
         std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDX\x00\x00\x00\x01\x00\x00\x00\x01", 24), F::Png, 0,
         0},
        {"empty", std::string(), F::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h =
            tb::ImageHeader::read(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(h.format, c.format);
        EXPECT_EQ(h.width, c.w);
        EXPECT_EQ(h.height, c.h);
    }
}

TEST_F(TextureTest, CacheKeepsTexturesByResolvedPath) {
    auto& cache = tb::TextureCache::instance();
    // The miss must not be remembered: the same name is asked for again once the file has been
    // written, and has to load then.
    EXPECT_EQ(cache.addImage("comm/late.png"), nullptr); // missing now, retried later
    box.write("assets/comm/late.png", gfxtest::pngBytes(3, 2));
    Texture* t = cache.addImage("comm/late.png");
    ASSERT_NE(t, nullptr);
    // The key is the resolved path, not the name asked for, so a lookup by key needs the path
    // resolved first.
    const std::string key = tb::FileLoader::instance().fullPathForFilename("comm/late.png");
    EXPECT_EQ(t->key(), key);
    EXPECT_EQ(cache.getTextureForKey(key), t);
    EXPECT_EQ(cache.addImage("comm/late.png"), t);
    EXPECT_EQ(cache.addImage(""), nullptr);

    // An absolute path resolves to itself, which makes it the key unchanged, even outside assets/.
    const std::string absolute = box.root() + "/writable/icon.png";
    box.write("writable/icon.png", gfxtest::pngBytes(1, 1));
    Texture* local = cache.addImage(absolute);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->key(), absolute);
}

TEST_F(TextureTest, TrimmingLetsGoOfUnusedPicturesLeastRecentlyAskedForFirst) {
    auto& cache = tb::TextureCache::instance();
    // Four pictures of 40 x 10 pixels, 1600 bytes each; a limit of two of them.
    for (const char* name : {"a", "b", "c", "d"})
        box.write(std::string("assets/") + name + ".png", gfxtest::pngBytes(40, 10));
    // Holding a reference marks this picture as in use; the other three are left to the cache.
    tb::RefPtr<Texture> shown(cache.addImage("a.png"));
    for (const char* name : {"b.png", "c.png", "d.png"})
        ASSERT_NE(cache.addImage(name), nullptr);
    // Pending autoreleases still hold references to the new textures. Without draining them, the
    // pictures would count as in use and trim could not let them go.
    tb::AutoreleasePool::instance().drain();
    cache.addImage("b.png"); // asked for again: now the most recent
    // Unused pictures now stand in the order c, d, b from oldest to latest request, 4800 bytes
    // together. Dropping c leaves 3200, which just meets the limit, so d and b stay.
    cache.setLimit(2 * 1600);
    cache.trim();
    auto cached = [&](const char* name) {
        // Looks up by key because addImage would load a dropped picture again and hide that it had
        // gone.
        return cache.getTextureForKey(tb::FileLoader::instance().fullPathForFilename(name)) != nullptr;
    };
    EXPECT_TRUE(cached("a.png")); // in use: never let go, and not counted
    EXPECT_FALSE(cached("c.png"));
    EXPECT_TRUE(cached("d.png"));
    EXPECT_TRUE(cached("b.png"));
    cache.setLimit(0);
    cache.trim();
    EXPECT_TRUE(cached("a.png"));
    // A limit of 0 empties the cache of unused pictures, but bytes() still counts the one in use:
    // 40 * 10 * 4 = 1600.
    EXPECT_EQ(cache.bytes(), 1600u);
}

// A large picture kept for later lets go of the renderer's copy (made again when it is drawn); a
// small one, or one on show, keeps it.
TEST_F(TextureTest, KeptLargePicturesLetGoOfTheRendererCopy) {
    auto& cache = tb::TextureCache::instance();
    const int side = 256; // 256 KiB of pixels
    // Pins the test to the threshold: 256 * 256 * 4 = 262144 bytes is already large, while 255 x
    // 256 comes to 261120 and is small. If the constant changes, the build fails here rather than
    // the test losing its meaning.
    static_assert(size_t(side) * side * 4 == tb::TextureCache::COPY_KEPT_BELOW);
    box.write("assets/large.png", gfxtest::pngBytes(side, side));
    box.write("assets/shown.png", gfxtest::pngBytes(side, side));
    box.write("assets/small.png", gfxtest::pngBytes(side - 1, side));
    tb::RefPtr<Texture> shown(cache.addImage("shown.png"));
    for (const char* name : {"large.png", "small.png"})
        ASSERT_NE(cache.addImage(name), nullptr);
    // Leaves large.png and small.png held by the cache alone, so that shown.png is the one picture
    // in use when trim runs.
    tb::AutoreleasePool::instance().drain();
    auto texture = [&](const char* name) {
        return cache.getTextureForKey(tb::FileLoader::instance().fullPathForFilename(name));
    };
    // Nothing is rendered here; an empty BackendData takes the place of the copy that drawing
    // would leave behind.
    for (const char* name : {"large.png", "shown.png", "small.png"})
        texture(name)->backendData = std::make_unique<Texture::BackendData>(); // drawn once
    cache.trim();
    // The texture itself has to stay cached with its pixels; trim gives up just the renderer's
    // copy.
    ASSERT_NE(texture("large.png"), nullptr);
    EXPECT_EQ(texture("large.png")->backendData, nullptr);
    EXPECT_NE(texture("shown.png")->backendData, nullptr);
    EXPECT_NE(texture("small.png")->backendData, nullptr);
}

TEST_F(TextureTest, ScrambledPictureDecodesThroughTheLoader) {
    std::string scrambled = gfxtest::pngBytes(5, 3, 10, 20, 30, 255);
    // The addition wraps within a byte, so it can be undone by subtracting the same offset. The
    // whole file is shifted, signature included, which is why it is no longer recognised as a PNG
    // until restored.
    for (char& c : scrambled)
        c = char(uint8_t(c) + ScrambledAssets::offset());
    box.write("assets/comm/pic.kvrnt", scrambled);
    box.write("assets/comm/pic.png", scrambled);
    // From here on the loader restores scrambled content as it reads, so the decoder sees ordinary
    // PNG bytes for pic.kvrnt.
    ScrambledAssets::install();

    Texture* t = tb::TextureCache::instance().addImage("comm/pic.kvrnt");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(t->pixels()[0], 10);
    // The same bytes under a plain name reach the decoder unrestored.
    EXPECT_EQ(tb::TextureCache::instance().addImage("comm/pic.png"), nullptr);
}

} // namespace
