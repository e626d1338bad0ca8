#pragma once
// Spans of RGBA pixels (straight alpha) written onto a target's pixels in the target's byte order:
// copied, blended over or added, each source channel tinted by tint / 255 first:
//   copy   d = s
//   blend  d.rgb = s.rgb * s.a + d.rgb * (1 - s.a), d.a = s.a + d.a * (1 - s.a)
//   add    d.rgb = s.rgb * s.a + d.rgb (saturated), d.a kept
// rounded as SDL's software renderer rounds them for that byte order, so the pixels are the ones SDL
// draws for the same blend mode, colour and alpha modulation.
#include <cstddef>
#include <cstdint>

namespace tb {

// The bytes of a target pixel in memory: RGBA (SDL's RGBA32) or BGRA (a little-endian 0xAARRGGBB
// word: SDL's ARGB8888 and RGB888, Java's int pixels).
enum class PixelOrder { Rgba, Bgra };
enum class SpanBlend { Copy, Blend, Add };

struct SpanOp {
    SpanBlend blend = SpanBlend::Blend;
    PixelOrder order = PixelOrder::Rgba;
    uint8_t tint[4] = {255, 255, 255, 255}; // r, g, b, a
    bool tinted() const { return (tint[0] & tint[1] & tint[2] & tint[3]) != 255; }
};

// n pixels of src (RGBA bytes) onto n pixels of dst, with the fastest code the machine has.
void blendSpan(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n);

// Each implementation on its own (tests hold them equal).
void blendSpanPortable(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n);
#ifdef __SSE2__
void blendSpanSse2(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n);
#endif
#ifdef __ARM_NEON
void blendSpanNeon(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n);
#endif

} // namespace tb
