// The entry draws only through the renderers it is given: what it hands them, what it makes of their
// answers, and when it lets go of them.
#include "app/PlatformEntry.h"

#include "desktop/driver/RunOptions.h"
#include "desktop/driver/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Layout = tb::HostPixelsRenderer::Layout;
using Reason = FrameResult::Reason;

// What the fake renderers were asked, kept by the test: the entry owns the renderers.
struct RendererCalls {
    std::vector<tb::HostPixelsRenderer::HostPixels> drawn;
    std::optional<tb::PixelRect> answer = tb::PixelRect{0, 0, 8, 4};
    int released = 0;
    int made = 0, frames = 0, lost = 0, destroyed = 0;
    bool contextDraws = true;
};

class FakePixels : public tb::HostPixelsRenderer {
  public:
    explicit FakePixels(RendererCalls& calls) : calls_(calls) {}
    std::optional<tb::PixelRect> drawInto(const HostPixels& out) override {
        calls_.drawn.push_back(out);
        return calls_.answer;
    }
    void release() override { ++calls_.released; }

  private:
    RendererCalls& calls_;
};

class FakeContext : public tb::ContextRenderer {
  public:
    explicit FakeContext(RendererCalls& calls) : calls_(calls) { ++calls_.made; }
    ~FakeContext() override { ++calls_.destroyed; }
    bool renderFrame(int, int) override {
        ++calls_.frames;
        return calls_.contextDraws;
    }
    void contextLost() override { ++calls_.lost; }

  private:
    RendererCalls& calls_;
};

PlatformEntry::Renderers fakes(RendererCalls& calls) {
    return {std::make_unique<FakePixels>(calls), [&calls] { return std::make_unique<FakeContext>(calls); }};
}

void startOn(PlatformEntry& entry, const TempDir& dir) {
    PlatformEntry::Config config;
    config.assets = RunOptions().assetsDir();
    config.writable = dir.path();
    config.width = 8;
    config.height = 4;
    config.logToStderr = false;
    std::string error;
    ASSERT_TRUE(entry.start(std::move(config), &error)) << error;
}

// The same address is taken to hold the last frame, another one or a failed draw is drawn whole; the
// stride is the width's unless given; the answer becomes the result; stop lets go of what is kept.
TEST(PlatformEntryRenderers, HostPixelsGoThroughTheGivenRenderer) {
    std::optional<TempDir> dir = TempDir::create("entry-renderers");
    ASSERT_TRUE(dir);
    RendererCalls calls;
    PlatformEntry entry(fakes(calls));
    startOn(entry, *dir);
    std::vector<uint32_t> a(8 * 4), b(16 * 4);
    const struct {
        std::vector<uint32_t>* pixels;
        size_t stride;
        std::optional<tb::PixelRect> answer;
        bool kept;
        size_t strideSeen;
        FrameResult result;
    } frames[] = {
        {&a, 0, tb::PixelRect{0, 0, 8, 4}, false, 32, FrameResult::drawn({0, 0, 8, 4})},
        {&a, 0, tb::PixelRect{1, 2, 3, 1}, true, 32, FrameResult::drawn({1, 2, 3, 1})},
        {&a, 0, tb::PixelRect{}, true, 32, FrameResult::unchanged()},
        {&b, 64, std::nullopt, false, 64, FrameResult::notDrawn(Reason::DrawFailed)},
        {&b, 64, tb::PixelRect{0, 0, 8, 4}, false, 64, FrameResult::drawn({0, 0, 8, 4})},
        {&b, 64, tb::PixelRect{}, true, 64, FrameResult::unchanged()},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(calls.drawn.size());
        calls.answer = f.answer;
        EXPECT_EQ(entry.frame(0, 8, 4, f.pixels->data(), f.pixels->size() * 4, Layout::Argb, f.stride),
                  f.result);
        ASSERT_FALSE(calls.drawn.empty());
        const tb::HostPixelsRenderer::HostPixels& seen = calls.drawn.back();
        EXPECT_EQ(seen.data, f.pixels->data());
        EXPECT_EQ(seen.bytes, f.pixels->size() * 4);
        EXPECT_EQ(seen.kept, f.kept);
        EXPECT_EQ(seen.stride, f.strideSeen);
        EXPECT_EQ(seen.layout, Layout::Argb);
    }
    EXPECT_EQ(calls.drawn.size(), std::size(frames));
    EXPECT_EQ(calls.made, 0) << "no GL frame, no GL renderer";
    entry.stop();
    EXPECT_EQ(calls.released, 1);
    // A fresh start draws the same pixels whole.
    startOn(entry, *dir);
    calls.answer = tb::PixelRect{0, 0, 8, 4};
    ASSERT_TRUE(entry.frame(0, 8, 4, a.data(), a.size() * 4, Layout::Rgba).isDrawn());
    EXPECT_FALSE(calls.drawn.back().kept);
}

// The context renderer is made at the first GL frame and kept; a lost context is said to it; stop
// destroys it, telling it first that its context is gone when it runs on another thread.
TEST(PlatformEntryRenderers, TheContextRendererIsMadeOnceAndLetGoOnStop) {
    std::optional<TempDir> dir = TempDir::create("entry-renderers");
    ASSERT_TRUE(dir);
    RendererCalls calls;
    PlatformEntry entry(fakes(calls));
    startOn(entry, *dir);
    entry.contextLost();
    EXPECT_EQ(calls.made, 0) << "nothing to tell before the first GL frame";
    EXPECT_EQ(entry.frameInContext(0, 8, 4), FrameResult::drawn({0, 0, 8, 4}));
    calls.contextDraws = false;
    EXPECT_EQ(entry.frameInContext(0, 8, 4), FrameResult::notDrawn(Reason::DrawFailed));
    entry.contextLost();
    EXPECT_EQ(calls.made, 1);
    EXPECT_EQ(calls.frames, 2);
    EXPECT_EQ(calls.lost, 1);
    entry.stop();
    EXPECT_EQ(calls.destroyed, 1);
    EXPECT_EQ(calls.lost, 1) << "stopped on its own thread: its objects go in its context";

    startOn(entry, *dir);
    calls.contextDraws = true;
    ASSERT_TRUE(entry.frameInContext(0, 8, 4).isDrawn());
    EXPECT_EQ(calls.made, 2);
    std::thread([&entry] { entry.stop(); }).join();
    EXPECT_EQ(calls.lost, 2) << "stopped elsewhere: its context takes its objects";
    EXPECT_EQ(calls.destroyed, 2);
}

// With no renderers the game steps and no frame is drawn.
TEST(PlatformEntryRenderers, WithoutRenderersFramesStepUndrawn) {
    std::optional<TempDir> dir = TempDir::create("entry-renderers");
    ASSERT_TRUE(dir);
    PlatformEntry entry(PlatformEntry::Renderers{});
    startOn(entry, *dir);
    std::vector<uint32_t> pixels(8 * 4);
    EXPECT_EQ(entry.frame(0, 8, 4, pixels.data(), pixels.size() * 4, Layout::Rgba),
              FrameResult::notDrawn(Reason::DrawFailed));
    EXPECT_EQ(entry.frameInContext(0, 8, 4), FrameResult::notDrawn(Reason::DrawFailed));
}

} // namespace
