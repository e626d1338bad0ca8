// ctest labels: threads
// Pictures decoded on the loader's thread: the texture made and cached on the game thread inside
// step, the decoding's notes logged there, pictures fitted into a box, loads abandoned at reset.
#include "engine/base/Log.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "tests/support/GfxTestKit.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using tb::TextureLoader;

class TextureLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { tb::LogCapture::instance().setEchoToStderr(false); }
    // The loader, the texture cache and the director are shared instances, so the runtime is reset
    // to keep one test's state from the next.
    void TearDown() override { tb::EngineRuntime::reset(); }
    // Loads the file and steps until its callback ran; the texture it got, or null.
    tb::Texture* loadAndWait(const std::string& path, TextureLoader::Limits limits, bool* ran) {
        // Stays null both when the load fails and when the callback never ran; ran tells the two
        // apart.
        tb::Texture* got = nullptr;
        *ran = false;
        // The callback writes to the local got, so it has to run before this method returns.
        TextureLoader::instance().load(path, limits, nullptr, [&, ran](tb::Texture* t) {
            got = t;
            *ran = true;
            thread = std::this_thread::get_id();
        });
        // Waits for the decoding first; the step after it then makes the texture on this thread
        // and runs the callback.
        EXPECT_TRUE(TextureLoader::instance().awaitIdle(10));
        tb::Director::instance().step(1.0 / 60);
        return got;
    }
    iostate::Sandbox box;
    // The thread the latest callback ran on, to be compared with the test's own.
    std::thread::id thread;
};

TEST_F(TextureLoaderTest, TheTextureIsMadeOnTheGameThreadAndFittedIntoItsBox) {
    struct Case {
        const char* name;
        std::string bytes;
        // The dimension cap, then the box's width and height, where 0 x 0 means no box. The
        // smaller ratio sets the scale: 600 x 300 into 120 x 120 shrinks by 120 / 600 to 120 x 60,
        // and 30 x 300 into 200 x 100 by 100 / 300 to 10 x 100. A picture that fits is not
        // enlarged.
        TextureLoader::Limits limits;
        int width, height; // 0 x 0: refused
        const char* log;
    } cases[] = {
        {"wide into a square box", hostile::largePng(600, 300), {1024, 120, 120}, 120, 60, nullptr},
        {"tall into a wide box", hostile::largePng(30, 300), {1024, 200, 100}, 10, 100, nullptr},
        {"smaller than its box", hostile::largePng(50, 40), {1024, 120, 120}, 50, 40, nullptr},
        {"no box", hostile::largePng(600, 300), {1024, 0, 0}, 600, 300, nullptr},
        {"over the dimension cap",
         hostile::largePng(2048, 16),
         {1024, 120, 120},
         0,
         0,
         "is 2048 x 16, larger than 1024 x 1024; refused"},
        {"many scans",
         hostile::progressiveJpeg(16, 16, 0).bytes,
         {1024, 120, 120},
         0,
         0,
         "is a JPEG of 190 scans, more than 32; refused"},
        {"not a picture", std::string(6000, 'x'), {1024, 120, 120}, 0, 0, "is neither PNG nor JPEG; refused"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new path for each case, so that no case meets a texture cached by an earlier one. The
        // name ends in .png even for the JPEG, whose log line shows that the kind is told from the
        // bytes.
        const std::string name = "writable/icon" + std::to_string(n++) + ".png";
        box.write(name, c.bytes);
        const std::string path = box.root() + "/" + name;
        tb::LogCapture::instance().clear();
        bool ran = false;
        tb::Texture* texture = loadAndWait(path, c.limits, &ran);
        ASSERT_TRUE(ran);
        EXPECT_EQ(thread, std::this_thread::get_id());
        // A refused picture still gets its callback, with null, and exactly one log line.
        if (c.width == 0) {
            EXPECT_EQ(texture, nullptr);
            EXPECT_EQ(tb::LogCapture::instance().lines(),
                      std::vector<std::string>{"Texture: " + path + " " + c.log});
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        EXPECT_EQ(texture->pixels()[0], 0x80);
        // The cache key is the full path, also for a texture that was shrunk.
        EXPECT_EQ(tb::TextureCache::instance().getTextureForKey(path), texture);
    }
    // A file that does not exist also ends in a callback with null, so a caller is not left
    // waiting.
    bool ran = false;
    EXPECT_EQ(loadAndWait(box.root() + "/writable/none.png", {}, &ran), nullptr);
    EXPECT_TRUE(ran);
}

TEST_F(TextureLoaderTest, ShrinkingAveragesColoursByTheirAlpha) {
    // An opaque red pixel beside a fully transparent green one. Weighted by alpha, red is (200 *
    // 255 + 0 * 0) / 255 = 200 and green is 0; alpha is the plain mean of 255 and 0, cut to 127.
    tb::DecodedImage image{2, 1, {200, 0, 0, 255, 0, 200, 0, 0}, {}};
    tb::DecodedImage one = TextureLoader::shrinkToFit(image, 1, 1);
    EXPECT_EQ(one.width, 1);
    EXPECT_EQ(one.rgba, (std::vector<uint8_t>{200, 0, 0, 127})) << "the transparent green lends no colour";
}

TEST_F(TextureLoaderTest, AResetAbandonsPendingLoads) {
    box.write("writable/big.png", hostile::largePng(1024, 1024));
    bool ran = false;
    TextureLoader::instance().load(box.root() + "/writable/big.png", {}, nullptr,
                                   [&](tb::Texture*) { ran = true; });
    EXPECT_EQ(TextureLoader::instance().pendingCount(), 1u);
    // Reset comes before the step, because the step is what would run the callback.
    TextureLoader::instance().reset();
    tb::Director::instance().step(1.0 / 60);
    EXPECT_FALSE(ran);
    EXPECT_EQ(TextureLoader::instance().pendingCount(), 0u);
}

// Loads of one file with the same limits while the first is pending are decoded once for all;
// other limits are a load of their own.
TEST_F(TextureLoaderTest, OnePendingLoadServesEveryCallerOfTheSameFileAndLimits) {
    box.write("writable/icon.png", hostile::largePng(600, 300));
    const std::string path = box.root() + "/writable/icon.png";
    std::vector<std::pair<int, int>> sizes;
    // A failed load is noted as 0 x 0, so it would show up in the comparison.
    auto record = [&](tb::Texture* t) { sizes.emplace_back(t ? t->width() : 0, t ? t->height() : 0); };
    // No step may come between these loads: it could finish the first one, and the later ones
    // would have nothing pending to join.
    for (int i = 0; i < 5; ++i)
        TextureLoader::instance().load(path, {1024, 120, 120}, nullptr, record);
    TextureLoader::instance().load(path, {1024, 60, 60}, nullptr, record);
    EXPECT_EQ(TextureLoader::instance().pendingCount(), 2u);
    EXPECT_TRUE(TextureLoader::instance().awaitIdle(10));
    tb::Director::instance().step(1.0 / 60);
    // Six callbacks from two decodings, in the order of the calls; the 60 x 60 box gives 60 x 30.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                         {120, 60}, {120, 60}, {120, 60}, {120, 60}, {120, 60}, {60, 30}}));
    EXPECT_EQ(TextureLoader::instance().pendingCount(), 0u);
}

} // namespace
