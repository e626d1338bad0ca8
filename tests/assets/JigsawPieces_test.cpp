// The generated jigsaw pictures: each piece drawn at its outline's place shows exactly the finished
// picture, has the same size and shape as its outline, and together the pieces cover the picture.
#include "games/jigsaw/JigsawLayout.h"
#include "tools/assetgen/recipes/jigsaw_layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using assetgen::jigsaw::piecePlaces;
using JigsawLayout::PICTURE_COUNT;
using JigsawLayout::PIECE_COUNT;

// Decodes the generated picture files to RGBA and compares them pixel by pixel. The fixture takes
// the folder from TAMBRE_ASSETS and turns picture and piece numbers into file paths, which Image
// then loads. One test asks only that the files of the pictures in play exist. The other takes
// each finished picture that is present, lays its pieces at the places from piecePlaces and marks
// what they cover in a map, which is read after the last piece. Picture and piece numbers start at
// 1, so array lookups subtract 1.
constexpr int kPicturesInPlay = JigsawLayout::PICTURE_GROUP[0].last; // the game lays out group 0
// Largest difference allowed in a channel: 100 against 102 passes, 100 against 103 does not.
constexpr int kTolerance = 2;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A decoded picture as straight RGBA bytes.
class Image {
  public:
    // A file that cannot be decoded gives an empty Image. Test it with operator bool before asking
    // for its size or pixels, since those read through the surface pointer.
    static Image load(const fs::path& file) {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> decoded(IMG_Load(file.c_str()));
        if (!decoded) return {};
        // RGBA32 fixes the byte order in memory as R, G, B, A on any platform, which is why
        // alpha() can read byte 3. The converted surface is a new one that the Image owns; the
        // decoded one is freed on return.
        return Image(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    explicit operator bool() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    const uint8_t* at(int x, int y) const {
        // Rows lie pitch bytes apart, which can be more than width * 4. Nothing checks x and y
        // here, so callers keep them inside the picture.
        return static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    }
    uint8_t alpha(int x, int y) const { return at(x, y)[3]; }

  private:
    Image() = default;
    explicit Image(SDL_Surface* s) : surface_(s) {}
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
};

bool close(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(a[c] - b[c]) > kTolerance) return false;
    return true;
}

class JigsawPieces : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("TAMBRE_ASSETS");
        // Skipping in SetUp also keeps the test body from running, so root_ is never used unset.
        if (!dir || !*dir) GTEST_SKIP() << "TAMBRE_ASSETS is not set: no generated assets folder to check";
        root_ = dir;
    }

    fs::path finished(int n) const { return path(JigsawLayout::WHOLE_PICTURE, n); }
    fs::path piece(int n, int k) const { return path(JigsawLayout::PIECE_PICTURE, n, k); }
    fs::path outline(int n, int k) const { return path(JigsawLayout::OUTLINE_PICTURE, n, k); }
    // The finished picture passes no k; printf ignores arguments that a pattern does not use, so
    // one function serves all three patterns.
    fs::path path(const char* pattern, int n, int k = 0) const {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n, k);
        return root_ / name;
    }

    fs::path root_;
};

TEST_F(JigsawPieces, PicturesInPlayArePresent) {
    for (int n = 1; n <= kPicturesInPlay; ++n) {
        EXPECT_TRUE(fs::exists(finished(n))) << finished(n);
        for (int k = 1; k <= PIECE_COUNT[n - 1]; ++k) {
            EXPECT_TRUE(fs::exists(piece(n, k))) << piece(n, k);
            EXPECT_TRUE(fs::exists(outline(n, k))) << outline(n, k);
        }
    }
}

TEST_F(JigsawPieces, PiecesAtTheirOutlinePlacesRebuildTheFinishedPicture) {
    int pictures = 0;
    for (int n = 1; n <= PICTURE_COUNT; ++n) {
        // A picture that was not generated is passed over here; the count after the loop makes
        // sure that enough of them were really checked.
        if (!fs::exists(finished(n))) continue;
        ++pictures;
        const Image whole = Image::load(finished(n));
        ASSERT_TRUE(whole) << finished(n) << ": " << IMG_GetError();
        std::vector<char> covered(static_cast<size_t>(whole.width()) * whole.height(), 0);
        const auto places = piecePlaces(n - 1);
        for (int k = 1; k <= PIECE_COUNT[n - 1]; ++k) {
            SCOPED_TRACE("picture " + std::to_string(n) + ", piece " + std::to_string(k));
            const Image part = Image::load(piece(n, k));
            const Image shape = Image::load(outline(n, k));
            ASSERT_TRUE(part) << piece(n, k);
            ASSERT_TRUE(shape) << outline(n, k);
            EXPECT_EQ(part.width(), shape.width());
            EXPECT_EQ(part.height(), shape.height());
            int opaque = 0, wrong = 0, outside = 0, unlikeOutline = 0;
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x) {
                    const bool visible = part.alpha(x, y) > 0;
                    // The size checks above do not stop the test, so a piece larger than its
                    // outline still gets here. The bounds come first to keep alpha() inside the
                    // outline.
                    const bool inShape = x < shape.width() && y < shape.height() && shape.alpha(x, y) > 0;
                    unlikeOutline += visible != inShape;
                    if (!visible) continue;
                    ++opaque;
                    // From piece to picture coordinates: with its place at (100, 40), the piece's
                    // pixel (3, 5) lies on (103, 45).
                    const int px = places[k - 1].x + x, py = places[k - 1].y + y;
                    if (px < 0 || py < 0 || px >= whole.width() || py >= whole.height()) {
                        ++outside;
                        continue;
                    }
                    covered[static_cast<size_t>(py) * whole.width() + px] = 1;
                    wrong += !close(part.at(x, y), whole.at(px, py));
                }
            EXPECT_GT(opaque, 0) << "an empty piece";
            EXPECT_EQ(outside, 0) << "opaque pixels beyond the finished picture";
            EXPECT_EQ(wrong, 0) << "pixels that differ from the finished picture";
            EXPECT_EQ(unlikeOutline, 0) << "pixels where the piece and its outline differ in shape";
        }
        int uncovered = 0;
        // Transparent pixels of the finished picture need no piece. The map holds a flag, not a
        // count, so pixels shared by two pieces are accepted.
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                uncovered += whole.alpha(x, y) > 0 && !covered[static_cast<size_t>(y) * whole.width() + x];
        EXPECT_EQ(uncovered, 0) << "picture " << n << ": visible pixels that no piece covers";
    }
    EXPECT_GE(pictures, kPicturesInPlay);
}

} // namespace
