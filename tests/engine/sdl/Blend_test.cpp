#include "engine/sdl/Blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Not a multiple of any vector width, so every implementation's tail runs too.
constexpr int SPAN = 67;

// Source pixels whose alphas run through the edges (0, 1, 254, 255) and the middle, with colours
// that differ in every channel.
std::vector<uint8_t> sourceSpan() {
    const uint8_t alphas[] = {0, 1, 2, 64, 127, 128, 129, 200, 254, 255, 255, 255, 0, 0};
    std::vector<uint8_t> s(SPAN * 4);
    for (int i = 0; i < SPAN; ++i) {
        s[size_t(i) * 4 + 0] = uint8_t(i * 37 + 11);
        s[size_t(i) * 4 + 1] = uint8_t(255 - i * 13);
        s[size_t(i) * 4 + 2] = uint8_t(i * 91 % 256);
        s[size_t(i) * 4 + 3] = alphas[size_t(i / 3) % std::size(alphas)];
    }
    return s;
}

// A target whose channels (its alpha too) vary, in memory order.
std::vector<uint8_t> targetSpan() {
    std::vector<uint8_t> d(SPAN * 4);
    for (int i = 0; i < SPAN; ++i) {
        d[size_t(i) * 4 + 0] = uint8_t(200 - i * 7);
        d[size_t(i) * 4 + 1] = uint8_t(i * 23 + 5);
        d[size_t(i) * 4 + 2] = uint8_t(128 + i * 3);
        d[size_t(i) * 4 + 3] = uint8_t(i % 2 ? 255 : 90 + i);
    }
    return d;
}

struct Case {
    tb::SpanBlend blend;
    uint8_t tint[4];
};

// Blend modes with no tint, a colour, a colour with opacity, and opacity alone (0 included).
const Case CASES[] = {
    {tb::SpanBlend::Copy, {255, 255, 255, 255}},  {tb::SpanBlend::Copy, {255, 128, 0, 255}},
    {tb::SpanBlend::Blend, {255, 255, 255, 255}}, {tb::SpanBlend::Blend, {255, 128, 0, 255}},
    {tb::SpanBlend::Blend, {30, 200, 255, 128}},  {tb::SpanBlend::Blend, {255, 255, 255, 77}},
    {tb::SpanBlend::Blend, {255, 255, 255, 0}},   {tb::SpanBlend::Add, {255, 255, 255, 255}},
    {tb::SpanBlend::Add, {90, 255, 10, 200}},
};
const tb::PixelOrder ORDERS[] = {tb::PixelOrder::Rgba, tb::PixelOrder::Bgra};

std::string describe(const Case& c, tb::PixelOrder order) {
    const char* blends[] = {"copy", "blend", "add"};
    return std::string(blends[int(c.blend)]) + " tint " + std::to_string(c.tint[0]) + "," +
           std::to_string(c.tint[1]) + "," + std::to_string(c.tint[2]) + "," + std::to_string(c.tint[3]) +
           (order == tb::PixelOrder::Rgba ? " onto RGBA" : " onto BGRA");
}

tb::SpanOp opOf(const Case& c, tb::PixelOrder order) {
    tb::SpanOp op;
    op.blend = c.blend;
    op.order = order;
    std::copy(std::begin(c.tint), std::end(c.tint), op.tint);
    return op;
}

using SpanFunction = void (*)(const tb::SpanOp&, const uint8_t*, uint8_t*, size_t);

std::vector<uint8_t> run(SpanFunction f, const tb::SpanOp& op, size_t offset = 0) {
    const std::vector<uint8_t> s = sourceSpan();
    std::vector<uint8_t> d = targetSpan();
    f(op, s.data() + offset * 4, d.data() + offset * 4, SPAN - offset);
    return d;
}

// The surfaces SDL draws into: the offscreen one, a window's with and without alpha.
struct Target {
    Uint32 format;
    tb::PixelOrder order;
    bool alpha;
};
const Target TARGETS[] = {{SDL_PIXELFORMAT_RGBA32, tb::PixelOrder::Rgba, true},
                          {SDL_PIXELFORMAT_ARGB8888, tb::PixelOrder::Bgra, true},
                          {SDL_PIXELFORMAT_RGB888, tb::PixelOrder::Bgra, false}};

// What SDL's software renderer draws for the same copy onto a surface of that format.
std::vector<uint8_t> sdlResult(const Case& c, Uint32 format) {
    std::vector<uint8_t> d = targetSpan();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(d.data(), SPAN, 1, 32, SPAN * 4, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SPAN, 1);
    const std::vector<uint8_t> s = sourceSpan();
    SDL_UpdateTexture(texture, nullptr, s.data(), SPAN * 4);
    const SDL_BlendMode modes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};
    SDL_SetTextureBlendMode(texture, modes[int(c.blend)]);
    SDL_SetTextureColorMod(texture, c.tint[0], c.tint[1], c.tint[2]);
    SDL_SetTextureAlphaMod(texture, c.tint[3]);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return d;
}

TEST(Blend, MatchesSdlsSoftwareRendererWithinOneStep) {
#if !defined(__x86_64__) && !defined(__i386__)
    // SDL's ARM blitters round otherwise (by 2 at low alphas). The portable loop is checked against
    // SDL on x86, and every implementation here against the portable loop, so the pixels are the
    // same on every architecture.
    GTEST_SKIP() << "SDL's blitters on this architecture are not the reference";
#endif
    for (const Case& c : CASES) {
        for (const Target& target : TARGETS) {
            SCOPED_TRACE(describe(c, target.order) + " " + SDL_GetPixelFormatName(target.format));
            const std::vector<uint8_t> ours = run(tb::blendSpan, opOf(c, target.order));
            const std::vector<uint8_t> sdl = sdlResult(c, target.format);
            for (size_t i = 0; i < ours.size(); ++i) {
                if (!target.alpha && i % 4 == 3) continue;
                ASSERT_LE(std::abs(int(ours[i]) - int(sdl[i])), 1)
                    << "pixel " << i / 4 << " byte " << i % 4 << " source alpha "
                    << int(sourceSpan()[i / 4 * 4 + 3]);
            }
        }
    }
}

TEST(Blend, EveryImplementationGivesTheSamePixels) {
    std::vector<std::pair<const char*, SpanFunction>> others;
#ifdef __SSE2__
    others.emplace_back("sse2", tb::blendSpanSse2);
#endif
#ifdef __ARM_NEON
    others.emplace_back("neon", tb::blendSpanNeon);
#endif
    if (others.empty()) GTEST_SKIP() << "only the portable loop on this machine";
    for (const Case& c : CASES) {
        for (tb::PixelOrder order : ORDERS) {
            // Starting one pixel in: unaligned, and another split between vectors and tail.
            for (size_t offset : {size_t(0), size_t(1)}) {
                SCOPED_TRACE(describe(c, order) + " from pixel " + std::to_string(offset));
                const std::vector<uint8_t> portable = run(tb::blendSpanPortable, opOf(c, order), offset);
                for (const auto& [name, f] : others)
                    EXPECT_EQ(run(f, opOf(c, order), offset), portable) << name;
            }
        }
    }
}

} // namespace
