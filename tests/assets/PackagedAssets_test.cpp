// The packaged-assets folder as the game reads it: every file of the manifest is there, every path
// the code can form is in the manifest, pictures decode after unscrambling, layouts hold every tag
// their screens look up (of the right kind and parent), sheets hold their frames, the font its
// glyphs, and the sounds decode.
#include "app/GameTable.h"
#include "assets/ScrambledAssets.h"
#include "engine/audio/Mpg123Decoder.h"
#include "engine/base/Log.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileLoader.h"
#include "engine/io/Json.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "games/challenge/ChallengeLayout.h"
#include "games/fish/FishLayout.h"
#include "screen/FormatText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tb;

namespace {

using Kind = WidgetKind;
using Expected = LayoutSlot;
// Holds the packaged folder against what the code expects of it: the contracts from
// screenContracts() and the constants of the fish and challenge layouts. Before each test the
// fixture reads manifest.txt into a map from path to size, then resets the engine, points the file
// loader at the folder and installs the unscrambling. The tests walk that map or the contracts and
// load through the engine's own loaders and caches. Where the bytes on disk matter, they open the
// file under root_ directly instead.
constexpr int kRoot = LayoutSlot::ROOT;

// Joins the layouts of all screens into one list. A layout named by two screens stands in it twice
// and is checked against each one's slots.
std::vector<LayoutFileContract> everyLayout() {
    std::vector<LayoutFileContract> layouts;
    for (const ScreenContract& contract : screenContracts())
        layouts.insert(layouts.end(), contract.layouts.begin(), contract.layouts.end());
    return layouts;
}

// The casts also accept classes derived from the wanted one. A null widget fails every kind except
// Any, so callers check for null first.
bool hasKind(Widget* widget, Kind kind) {
    switch (kind) {
    case Kind::Image:
        return dynamic_cast<ImageView*>(widget) != nullptr;
    case Kind::Button:
        return dynamic_cast<Button*>(widget) != nullptr;
    case Kind::Text:
        return dynamic_cast<TextBMFont*>(widget) != nullptr;
    case Kind::Any:
        return true;
    }
    return false;
}

// The files a layout names: pictures and fonts.
void namedFiles(const Json& widget, std::vector<std::string>& out) {
    // Keys a widget lacks are skipped. The widget's own names come before those of its children,
    // in the order of this list, and a name used twice is kept twice.
    for (const char* key : {"image", "normal", "pressed", "disabled", "font"})
        if (const Json* name = widget.find(key)) out.push_back(name->string());
    if (const Json* children = widget.find("children"))
        for (const Json& child : children->elements())
            namedFiles(child, out);
}

bool isPicture(const std::string& path) {
    for (const char* ext : {".png", ".jpg", ".kvrnt", ".kvjpg"})
        if (path.ends_with(ext)) return true;
    return false;
}

class PackagedAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("TAMBRE_ASSETS");
        // Unlike a skip, an unset variable is a failure here. A fatal failure in SetUp also keeps
        // the test body from running.
        ASSERT_NE(dir, nullptr) << "TAMBRE_ASSETS names the packaged-assets folder";
        root_ = dir;
        std::ifstream in(root_ / "manifest.txt");
        ASSERT_TRUE(in) << "no manifest in " << root_;
        std::string line;
        while (std::getline(in, line)) {
            // The size follows the last tab, so a path may itself contain tabs. A line "a/b.png",
            // tab, "2048" is stored as a/b.png with 2048.
            const size_t tab = line.rfind('\t');
            ASSERT_NE(tab, std::string::npos) << line;
            manifest_[line.substr(0, tab)] = std::stoull(line.substr(tab + 1));
        }
        tb::EngineRuntime::reset();
        // Refused pictures are expected below; what matters is the verdict, not the log line.
        LogCapture::instance().setEchoToStderr(false);
        FileLoader::instance().setSearchPaths({root_.string() + "/"});
        ScrambledAssets::install();
    }
    void TearDown() override { tb::EngineRuntime::reset(); }

    fs::path root_;
    std::map<std::string, uintmax_t> manifest_;
};

TEST_F(PackagedAssets, ManifestMatchesTheFolderAndHoldsEveryPathTheCodeForms) {
    for (const auto& [path, size] : manifest_) {
        std::error_code error;
        // With an error code, file_size does not throw for a missing file but returns the largest
        // uintmax_t. That differs from the listed size, so the path is reported and the loop goes
        // on.
        EXPECT_EQ(fs::file_size(root_ / path, error), size) << path;
    }
    for (const ScreenContract& contract : screenContracts()) {
        // Without this, a contract with no paths would pass the loop below unchecked.
        EXPECT_FALSE(contract.paths.empty()) << contract.screen;
        for (const std::string& path : contract.paths)
            EXPECT_TRUE(manifest_.contains(path)) << contract.screen << ": " << path;
    }
}

// A screen left out of the registry leaves its layout unclaimed.
TEST_F(PackagedAssets, EveryPackagedLayoutIsAScreensContract) {
    // Collects the files in a set, since several screens may claim the same layout.
    std::set<std::string> claimed;
    for (const ScreenContract& contract : screenContracts())
        for (const LayoutFileContract& layout : contract.layouts)
            claimed.insert(layout.file);
    for (const auto& [path, size] : manifest_) {
        if (!path.ends_with(".json")) continue;
        EXPECT_TRUE(claimed.contains(path)) << path << " belongs to no screen";
    }
}

TEST_F(PackagedAssets, EveryPictureDecodesOnlyAfterUnscrambling) {
    int pictures = 0;
    for (const auto& [path, size] : manifest_) {
        if (!isPicture(path)) continue;
        ++pictures;
        const Data data = FileLoader::instance().getDataFromFile(path);
        RefPtr<Texture> texture(Texture::decode(data, path));
        // The texture is used right below, so a picture that fails to decode ends the test.
        ASSERT_NE(texture.get(), nullptr) << path;
        EXPECT_GT(texture->width() * texture->height(), 0) << path;
        // The raw check needs a scrambling offset other than zero and one of the two scrambled
        // extensions; .png and .jpg files only have to decode.
        if (!ScrambledAssets::offset() || !(path.ends_with(".kvrnt") || path.ends_with(".kvjpg"))) continue;
        // Stored scrambled: the bytes as they lie on disk are no picture.
        std::ifstream in(root_ / path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration. The stream bypasses FileLoader, so the bytes arrive as stored.
        std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto bytes = std::make_unique<unsigned char[]>(raw.size());
        std::copy(raw.begin(), raw.end(), bytes.get());
        RefPtr<Texture> scrambled(Texture::decode(Data(std::move(bytes), raw.size()), path + " (raw)"));
        EXPECT_EQ(scrambled.get(), nullptr) << path << " is not stored scrambled";
    }
    // A short or empty manifest would let the loop pass with little or nothing checked.
    EXPECT_GT(pictures, 300);
}

TEST_F(PackagedAssets, LayoutsHoldEveryTagOfTheirScreensAndTheirFilesLoad) {
    for (const LayoutFileContract& layout : everyLayout()) {
        // Copied out because the parsed JSON further down is also called layout and hides the loop
        // variable.
        const std::string file = layout.file;
        SCOPED_TRACE(file);
        // Found widgets are plain pointers into this tree, so root has to stay alive through the
        // slot checks.
        RefPtr<Widget> root(LayoutLoader::load(file));
        ASSERT_NE(root.get(), nullptr);
        for (const Expected& e : layout.slots) {
            Widget* widget = root->findByTag(e.tag);
            ASSERT_NE(widget, nullptr) << "tag " << e.tag;
            EXPECT_TRUE(hasKind(widget, e.kind)) << "tag " << e.tag;
            // A slot's parent is either the ROOT marker, compared by identity with the loaded
            // root, or the tag that the direct parent must carry. A widget nested one level too
            // deep therefore fails even though findByTag finds it.
            if (e.parent == kRoot) {
                EXPECT_EQ(widget->getParent(), root.get()) << "tag " << e.tag;
            } else {
                ASSERT_NE(widget->getParent(), nullptr) << "tag " << e.tag;
                EXPECT_EQ(widget->getParent()->getTag(), e.parent) << "tag " << e.tag;
            }
        }
        std::vector<std::string> files;
        // Reads the layout a second time as plain JSON, to list the file names it gives rather
        // than look at the widgets built from it.
        const std::optional<Json> layout = Json::parse(FileLoader::instance().getStringFromFile(file));
        ASSERT_TRUE(layout && layout->find("root")) << file;
        namedFiles(*layout->find("root"), files);
        for (const std::string& named : files) {
            // Names ending in .fnt load as fonts; any other name has to load as a picture.
            if (named.ends_with(".fnt")) {
                EXPECT_NE(BitmapFont::get(named), nullptr) << named;
            } else {
                EXPECT_NE(TextureCache::instance().addImage(named), nullptr) << named;
            }
        }
    }
}

TEST_F(PackagedAssets, SheetsHoldTheFramesTheFishGameShows) {
    using namespace FishLayout;
    // Both sheets must be in the cache before the frames can be looked up by name.
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(ANIMAL_SHEET, ANIMAL_TEXTURE));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(ELEPHANT_SHEET, ELEPHANT_TEXTURE));
    std::vector<std::string> frames = {ELEPHANT_FIRST_FRAME, FIRST_ANIMAL_FRAME};
    for (int i = 1; i <= ELEPHANT_POSES; ++i)
        frames.push_back(formatText(ELEPHANT_FRAME, i));
    // Each stem has two frames, numbered 1 and 2, so three stems would add six names.
    for (const char* stem : FISH_NAME)
        for (int i = 1; i <= 2; ++i)
            frames.push_back(formatText(ANIMAL_FRAME, stem, i));
    for (const std::string& name : frames) {
        SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GT(frame->getRect().size.width * frame->getRect().size.height, 0) << name;
    }
}

// The beach's sand runs to the picture's edges: no light strip along its bottom or its sides.
TEST_F(PackagedAssets, TheFishBeachIsSandToItsEdges) {
    const Data data = FileLoader::instance().getDataFromFile(FishLayout::BACKGROUND_PICTURE);
    RefPtr<Texture> beach(Texture::decode(data, FishLayout::BACKGROUND_PICTURE));
    ASSERT_NE(beach.get(), nullptr);
    const int w = beach->width(), h = beach->height();
    const std::vector<uint8_t>& rgba = beach->pixels();
    // The mean blue of a run of pixels: low on sand, high on white foam.
    auto blue = [&](int x0, int y0, int dx, int dy, int n) {
        double sum = 0;
        // Steps through the pixels by (dx, dy): (1, 0) runs along a row, (0, 1) down a column.
        // Byte 2 of each four is blue, so in a picture 100 wide the pixel (0, 5) is read at 5 *
        // 100 * 4 + 2 = 2002. The run must stay inside the picture.
        for (int i = 0; i < n; ++i)
            sum += rgba[(size_t(y0 + i * dy) * size_t(w) + size_t(x0 + i * dx)) * 4 + 2];
        return sum / n;
    };
    // The reference row lies a little way in from the bottom edge. At a height of 540 it is row
    // 528, and rows 537 to 539 must come within 12 of its mean.
    const double sand = blue(0, h - 12, 1, 0, w);
    for (int y = h - 3; y < h; ++y)
        EXPECT_NEAR(blue(0, y, 1, 0, w), sand, 12) << "row " << y;
    for (int x : {0, 1, 2, w - 3, w - 2, w - 1}) {
        // Each edge column is compared with one further in on its own side, over the same 50 rows,
        // so shading along the height cancels out. At a width of 960, columns 0 to 2 go with
        // column 12 and columns 957 to 959 with column 947.
        const int inside = x < w / 2 ? 12 : w - 13;
        EXPECT_NEAR(blue(x, h - 60, 0, 1, 50), blue(inside, h - 60, 0, 1, 50), 12) << "column " << x;
    }
}

TEST_F(PackagedAssets, TheScoreFontHasTheDigitsAndTheMinusSign) {
    // SCORE_FONT has no extension, so it is added here.
    const auto font = BitmapFont::get(ChallengeLayout::SCORE_FONT + std::string(".fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->lineHeight(), 0);
    for (char c : std::string("0123456789-")) {
        const BitmapFont::Glyph* glyph = font->glyph(static_cast<unsigned char>(c));
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_GT(glyph->rect.size.width, 0) << c;
        EXPECT_GT(glyph->xAdvance, 0) << c;
        // A glyph's rectangle is of use only if the page it points to has a picture.
        EXPECT_NE(font->page(glyph->page), nullptr) << c;
    }
}

TEST_F(PackagedAssets, EverySoundDecodes) {
    int sounds = 0;
    for (const auto& [path, size] : manifest_) {
        if (!path.ends_with(".mp3")) continue;
        ++sounds;
        std::ifstream in(root_ / path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto copy = std::make_unique<unsigned char[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), copy.get());
        std::string error;
        // The decoder shares ownership of the bytes, so they need no owner in this loop. The error
        // text is filled in for the failure message.
        std::unique_ptr<SoundDecoder> decoder =
            Mpg123Decoder::open(std::make_shared<const Data>(std::move(copy), bytes.size()), &error);
        ASSERT_NE(decoder, nullptr) << path << ": " << error;
        // Two values for each of the 1152 asked for, which leaves room for stereo.
        int16_t pcm[2 * 1152];
        // Opening is not enough: a file that opens but yields no samples fails here.
        EXPECT_GT(decoder->read(pcm, 1152), 0u) << path;
    }
    // As with the pictures, guards against a manifest that lists too few sounds for the loop to
    // mean anything.
    EXPECT_GT(sounds, 100);
}

} // namespace
