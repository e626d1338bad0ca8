/*
 * Combines a row of four-byte source pixels with a target row by copying, adding or alpha
 * blending, with an optional tint and an optional exchange of red and blue. blendSpan() picks a
 * NEON, SSE2 or portable routine at compile time. The vector routines handle whole blocks and pass
 * the leftover pixels to the portable one, so their arithmetic must match it bit for bit or the
 * end of a span would differ from the rest. A change to a formula therefore has to be made in all
 * three.
 */
#include "engine/sdl/Blend.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __ARM_NEON
#include <arm_neon.h>
#endif

namespace tb {

// SDL's software renderer rounds down, and its blitters differ: a tint is c * t / 255 and, once
// anything is tinted, a blend is s * a / 255 + d * (255 - a) / 255; untinted, onto RGBA bytes it is
// (s * a >> 8) + (d * (255 - a) >> 8), onto BGRA bytes d + ((s - d) * a >> 8) with alpha
// a + (d.a * (255 - a) >> 8). Wholly transparent and wholly opaque pixels are exact. The same sums
// here give SDL's pixels.
namespace {

// t / 255 rounded down, for t up to 255 * 255.
uint32_t div255(uint32_t t) {
    // Adding 1 makes exact multiples come out right: 254 gives 255 >> 8 = 0 and 255 gives 256 >> 8
    // = 1. At the top, 65025 gives 65280 >> 8 = 255, so the sum also fits the 16-bit lanes of the
    // vector versions.
    return (t + 1 + (t >> 8)) >> 8;
}

void blendPixel(const SpanOp& op, const uint8_t* s, uint8_t* d) {
    const bool tinted = op.tinted();
    uint32_t c[4] = {s[0], s[1], s[2], s[3]};
    if (tinted) {
        for (int i = 0; i < 4; ++i)
            c[i] = div255(c[i] * op.tint[i]);
    }
    // Swapped after tinting because the tint is in the source's channel order; from here on c is
    // in the target's order.
    if (op.order == PixelOrder::Bgra) std::swap(c[0], c[2]);
    // This is the alpha after tinting, so an opaque source pixel with a half-transparent tint is
    // blended, not copied.
    const uint32_t a = c[3], keep = 255 - a;
    switch (op.blend) {
    case SpanBlend::Copy:
        for (int i = 0; i < 4; ++i)
            d[i] = uint8_t(c[i]);
        return;
    case SpanBlend::Add:
        // The loop stops before alpha, so adding leaves the target's alpha as it was.
        for (int i = 0; i < 3; ++i)
            d[i] = uint8_t(std::min<uint32_t>(255, d[i] + div255(c[i] * a)));
        return;
    case SpanBlend::Blend:
        break;
    }
    if (a == 0) return;
    if (a == 255) {
        for (int i = 0; i < 4; ++i)
            d[i] = uint8_t(c[i]);
        return;
    }
    // The three roundings are not interchangeable. White on white at alpha 128 gives 128 + 127 =
    // 255 when tinted, 127 + 126 = 253 for untinted RGBA, and 65280 >> 8 = 255 for untinted BGRA.
    if (tinted) {
        for (int i = 0; i < 3; ++i)
            d[i] = uint8_t(div255(c[i] * a) + div255(d[i] * keep));
        d[3] = uint8_t(a + div255(d[3] * keep));
    } else if (op.order == PixelOrder::Rgba) {
        for (int i = 0; i < 3; ++i)
            d[i] = uint8_t((c[i] * a >> 8) + (d[i] * keep >> 8));
        d[3] = uint8_t((255 * a >> 8) + (d[3] * keep >> 8));
    } else {
        // Equal to d + ((s - d) * a >> 8), but written without a negative difference; the sum is
        // at most 255 * 256 = 65280.
        for (int i = 0; i < 3; ++i)
            d[i] = uint8_t((c[i] * a + d[i] * (256 - a)) >> 8);
        d[3] = uint8_t(a + (d[3] * keep >> 8));
    }
}

} // namespace

void blendSpanPortable(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n) {
    if (op.blend == SpanBlend::Copy && op.order == PixelOrder::Rgba && !op.tinted()) {
        std::memcpy(dst, src, n * 4);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        blendPixel(op, src + i * 4, dst + i * 4);
}

#ifdef __SSE2__
namespace {

// Lanes are treated as unsigned. The shift here sees t + 1 instead of t, which gives the same
// quotient over the whole range: 255 becomes 257 >> 8 = 1.
__m128i div255(__m128i t) {
    t = _mm_add_epi16(t, _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Red and blue of two pixels of 16-bit channels exchanged.
__m128i swapRedBlue16(__m128i v) {
    constexpr int order = _MM_SHUFFLE(3, 0, 1, 2);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, order), order);
}

// The same for four pixels of 8-bit channels.
__m128i swapRedBlue8(__m128i v) {
    // On a little-endian load a pixel reads as 0xAABBGGRR, so this mask keeps alpha and green in
    // place while the two shifts carry red and blue past each other.
    const __m128i greenAlpha = _mm_and_si128(v, _mm_set1_epi32(int(0xFF00FF00u)));
    const __m128i redBlue = _mm_and_si128(v, _mm_set1_epi32(0x00FF00FF));
    return _mm_or_si128(greenAlpha, _mm_or_si128(_mm_slli_epi32(redBlue, 16), _mm_srli_epi32(redBlue, 16)));
}

// Each pixel's alpha in all four of its channels.
__m128i alphas(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}

// Each mask lane must be all ones or all zeros, as the compare instructions produce.
__m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Two pixels of 16-bit channels: source s onto target d.
__m128i blendTwo(const SpanOp& op, __m128i s, __m128i d, __m128i tint) {
    const bool tinted = op.tinted();
    // The low 16 bits hold the whole product, since 255 * 255 = 65025 fits an unsigned lane.
    if (tinted) s = div255(_mm_mullo_epi16(s, tint));
    if (op.order == PixelOrder::Bgra) s = swapRedBlue16(s);
    if (op.blend == SpanBlend::Copy) return s;
    const __m128i a = alphas(s), full = _mm_set1_epi16(255);
    // The arguments run from the highest lane down, so the zeros fall on lanes 7 and 3, the alphas
    // of the two pixels.
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    if (op.blend == SpanBlend::Add) {
        // Masking the alpha lanes adds zero there and keeps the target's alpha. Sums reach at most
        // 510, so the signed minimum is enough to clamp them.
        const __m128i added = _mm_add_epi16(d, _mm_and_si128(div255(_mm_mullo_epi16(s, a)), colour));
        return _mm_min_epi16(added, full);
    }
    // The alpha channel blends as if the source's were wholly opaque.
    const __m128i opaque = _mm_or_si128(_mm_and_si128(s, colour), _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i keep = _mm_sub_epi16(full, a);
    __m128i mixed;
    if (tinted) {
        mixed = _mm_add_epi16(div255(_mm_mullo_epi16(opaque, a)), div255(_mm_mullo_epi16(d, keep)));
    } else if (op.order == PixelOrder::Rgba) {
        mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(opaque, a), 8),
                              _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
    } else {
        // Colours (s * a + d * (256 - a)) >> 8, alpha (256 * a + d * (255 - a)) >> 8.
        const __m128i alphaLane = _mm_set_epi16(1, 0, 0, 0, 1, 0, 0, 0);
        // One multiply-add serves both formulas: colour lanes get s and 256 - a, alpha lanes get
        // 256 and 255 - a. No lane exceeds 65280, so nothing wraps.
        const __m128i s256 = _mm_or_si128(_mm_and_si128(s, colour), _mm_slli_epi16(alphaLane, 8));
        const __m128i k = _mm_sub_epi16(_mm_add_epi16(keep, _mm_set1_epi16(1)), alphaLane);
        mixed = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s256, a), _mm_mullo_epi16(d, k)), 8);
    }
    // The shifting formulas are not exact at the ends: an untinted RGBA channel of 200 at alpha
    // 255 would give 200 * 255 >> 8 = 199. Opaque and transparent pixels are therefore picked out
    // by mask, as the portable early returns do.
    return select(_mm_cmpeq_epi16(a, full), opaque,
                  select(_mm_cmpeq_epi16(a, _mm_setzero_si128()), d, mixed));
}

} // namespace

void blendSpanSse2(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n) {
    if (op.blend == SpanBlend::Copy && op.order == PixelOrder::Rgba && !op.tinted()) {
        std::memcpy(dst, src, n * 4);
        return;
    }
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i tint = _mm_set_epi16(op.tint[3], op.tint[2], op.tint[1], op.tint[0], op.tint[3], op.tint[2],
                                       op.tint[1], op.tint[0]);
    const bool plain = !op.tinted() && op.blend != SpanBlend::Add;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        auto* to = reinterpret_cast<__m128i*>(dst + i * 4);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        if (plain) {
            // Wholly transparent pixels leave the target as it is; wholly opaque ones replace it.
            const __m128i a = _mm_and_si128(s, alpha);
            // The byte mask is 0xFFFF only if all four pixels match; a mixed block goes on to the
            // full blend.
            if (op.blend == SpanBlend::Blend && _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF)
                continue;
            if (op.blend == SpanBlend::Copy || _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
                _mm_storeu_si128(to, op.order == PixelOrder::Bgra ? swapRedBlue8(s) : s);
                continue;
            }
        }
        const __m128i d = _mm_loadu_si128(to);
        const __m128i low = blendTwo(op, _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
        const __m128i high = blendTwo(op, _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
        // Lanes hold 0 to 255 by now, so the saturating pack changes no value.
        _mm_storeu_si128(to, _mm_packus_epi16(low, high));
    }
    // Zero to three pixels are left here.
    blendSpanPortable(op, src + i * 4, dst + i * 4, n - i);
}
#endif

#ifdef __ARM_NEON
namespace {

uint8x8_t div255(uint16x8_t t) {
    t = vaddq_u16(t, vdupq_n_u16(1));
    return vaddhn_u16(t, vshrq_n_u16(t, 8));
}

} // namespace

void blendSpanNeon(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n) {
    if (op.blend == SpanBlend::Copy && op.order == PixelOrder::Rgba && !op.tinted()) {
        std::memcpy(dst, src, n * 4);
        return;
    }
    const bool tinted = op.tinted(), swap = op.order == PixelOrder::Bgra;
    const uint8x8_t full = vdup_n_u8(255), none = vdup_n_u8(0);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // The load separates the channels into four registers of eight pixels, so exchanging red
        // and blue is a swap of two registers.
        uint8x8x4_t s = vld4_u8(src + i * 4);
        if (tinted) {
            for (int c = 0; c < 4; ++c)
                s.val[c] = div255(vmull_u8(s.val[c], vdup_n_u8(op.tint[c])));
        }
        if (swap) std::swap(s.val[0], s.val[2]);
        if (op.blend == SpanBlend::Copy) {
            vst4_u8(dst + i * 4, s);
            continue;
        }
        uint8x8x4_t d = vld4_u8(dst + i * 4);
        // Inverting the bits of a byte is the same as 255 - a.
        const uint8x8_t a = s.val[3], keep = vmvn_u8(a);
        if (op.blend == SpanBlend::Add) {
            for (int c = 0; c < 3; ++c)
                d.val[c] = vqadd_u8(d.val[c], div255(vmull_u8(s.val[c], a)));
            vst4_u8(dst + i * 4, d);
            continue;
        }
        const uint8x8_t opaque = vceq_u8(a, full), clear = vceq_u8(a, none);
        uint8x8_t mixed[4];
        if (tinted) {
            // A plain 8-bit add cannot wrap: the first term is at most a and the second at most
            // 255 - a.
            for (int c = 0; c < 3; ++c)
                mixed[c] = vadd_u8(div255(vmull_u8(s.val[c], a)), div255(vmull_u8(d.val[c], keep)));
            mixed[3] = vadd_u8(a, div255(vmull_u8(d.val[3], keep)));
        } else if (!swap) {
            for (int c = 0; c < 3; ++c)
                mixed[c] =
                    vadd_u8(vshrn_n_u16(vmull_u8(s.val[c], a), 8), vshrn_n_u16(vmull_u8(d.val[c], keep), 8));
            mixed[3] = vadd_u8(vshrn_n_u16(vmull_u8(full, a), 8), vshrn_n_u16(vmull_u8(d.val[3], keep), 8));
        } else {
            // (s * a + d * (256 - a)) >> 8: d * (255 - a) + d.
            for (int c = 0; c < 3; ++c)
                mixed[c] =
                    vshrn_n_u16(vaddw_u8(vmlal_u8(vmull_u8(s.val[c], a), d.val[c], keep), d.val[c]), 8);
            mixed[3] = vadd_u8(a, vshrn_n_u16(vmull_u8(d.val[3], keep), 8));
        }
        s.val[3] = full;
        // Opaque pixels take the source, fully transparent ones keep the target, and the rest take
        // the mix.
        for (int c = 0; c < 4; ++c)
            d.val[c] = vbsl_u8(opaque, s.val[c], vbsl_u8(clear, d.val[c], mixed[c]));
        vst4_u8(dst + i * 4, d);
    }
    blendSpanPortable(op, src + i * 4, dst + i * 4, n - i);
}
#endif

void blendSpan(const SpanOp& op, const uint8_t* src, uint8_t* dst, size_t n) {
#if defined(__ARM_NEON)
    // NEON is tested first, and the choice is fixed when the program is built, with no check of
    // the processor at run time.
    blendSpanNeon(op, src, dst, n);
#elif defined(__SSE2__)
    blendSpanSse2(op, src, dst, n);
#else
    blendSpanPortable(op, src, dst, n);
#endif
}

} // namespace tb
