#include "engine/sdl/Stretch.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tb {

namespace {

// Where an output pixel samples along one axis: the two neighbours and the second one's weight (of 256).
struct Tap {
    int first, second;
    uint32_t weight;
};

// Output pixel `at` of `size`, its centre on the source of `length` texels (flipped: counted from the end).
Tap tapOf(int at, int size, int length, bool flipped) {
    if (flipped) at = size - 1 - at;
    // Centre (at + 0.5) * length / size - 0.5, in 1/256 texel.
    const int64_t pos = ((2 * int64_t(at) + 1) * length - size) * 256 / (2 * int64_t(size));
    if (pos <= 0) return {0, 0, 0};
    const int first = int(pos >> 8);
    if (first >= length - 1) return {length - 1, length - 1, 0};
    return {first, first + 1, uint32_t(pos & 255)};
}

// The four channels of a and b mixed, b weighing `weight` of 256; two channels a multiply.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t evens = ((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight + 0x00800080) >> 8;
    const uint32_t odds = ((a >> 8 & 0x00FF00FF) * keep + (b >> 8 & 0x00FF00FF) * weight + 0x00800080) >> 8;
    return (evens & 0x00FF00FF) | (odds & 0x00FF00FF) << 8;
}

uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

#ifdef __SSE2__
// a * keep + b * weight, rounded, on 16-bit channels; the same as mix() channel by channel.
__m128i mix16(__m128i a, __m128i b, __m128i keep, __m128i weight) {
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, weight)),
                                      _mm_set1_epi16(128));
    return _mm_srli_epi16(sum, 8);
}
#endif

// The window's columns: for each, the byte offsets of its two texels in a source row and the second
// one's weight, in pairs of columns as the row is stretched two at a time.
struct Columns {
    std::vector<uint32_t> offsets; // first, second of each column
    std::vector<uint16_t> weights; // four copies a column: one for each channel
    size_t count = 0;
};

Columns columnsOf(const SDL_Rect& window, int w, int length, bool flipped) {
    Columns c;
    c.count = size_t(window.w);
    c.offsets.resize(c.count * 2);
    c.weights.resize(c.count * 4);
    for (size_t x = 0; x < c.count; ++x) {
        const Tap t = tapOf(window.x + int(x), w, length, flipped);
        c.offsets[x * 2] = uint32_t(t.first) * 4;
        c.offsets[x * 2 + 1] = uint32_t(t.second) * 4;
        for (int k = 0; k < 4; ++k)
            c.weights[x * 4 + size_t(k)] = uint16_t(t.weight);
    }
    return c;
}

// Source row `line` across the window's columns.
void stretchRow(const uint8_t* line, const Columns& columns, uint32_t* to) {
    const size_t n = columns.count;
    const uint32_t* at = columns.offsets.data();
    size_t x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    for (; x + 2 <= n; x += 2, at += 4) {
        const __m128i a = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(load(line + at[0]))),
                                             _mm_cvtsi32_si128(int(load(line + at[2]))));
        const __m128i b = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(load(line + at[1]))),
                                             _mm_cvtsi32_si128(int(load(line + at[3]))));
        const __m128i weight =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns.weights.data() + x * 4));
        const __m128i mixed = mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero),
                                    _mm_sub_epi16(full, weight), weight);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(mixed, zero));
    }
#endif
    for (; x < n; ++x, at += 2)
        to[x] = mix(load(line + at[0]), load(line + at[1]), columns.weights[x * 4]);
}

// Two stretched rows mixed, the lower weighing `weight` of 256.
void mixRows(const uint32_t* upper, const uint32_t* lower, uint32_t weight, size_t n, uint8_t* to) {
    size_t x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(short(weight)), keep = _mm_set1_epi16(short(256 - weight));
    for (; x + 4 <= n; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + x));
        const __m128i low = mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), keep, w);
        const __m128i high = mix16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), keep, w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x * 4), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t v = mix(upper[x], lower[x], weight);
        std::memcpy(to + x * 4, &v, 4);
    }
}

// A window of this many pixels or more is stretched in bands of rows on a few threads at once (a
// new scene's pictures are stretched in the first frame of its page turn).
constexpr int64_t BANDS_AT = 256 * 1024;
constexpr unsigned MAX_BANDS = 4;

void stretchWindow(const uint8_t* pixels, int width, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip,
                   const SDL_Rect& window, uint8_t* out, int pitch) {
    const Columns columns = columnsOf(window, w, src.w, flip & SDL_FLIP_HORIZONTAL);

    // Source rows stretched across the window, the last two kept: the output rows are made in the order
    // that walks the source rows downwards. `keep` is a row the new one must not replace.
    struct Row {
        int source = -1;
        std::vector<uint32_t> pixels;
    };
    Row rows[2];
    auto stretchedRow = [&](int source, const uint32_t* keep) -> const uint32_t* {
        for (Row& r : rows)
            if (r.source == source) return r.pixels.data();
        Row* older = rows[0].source <= rows[1].source ? &rows[0] : &rows[1];
        if (older->pixels.data() == keep) older = older == &rows[0] ? &rows[1] : &rows[0];
        older->source = source;
        older->pixels.resize(size_t(window.w));
        stretchRow(pixels + (size_t(src.y + source) * size_t(width) + size_t(src.x)) * 4, columns,
                   older->pixels.data());
        return older->pixels.data();
    };

    const bool flipV = flip & SDL_FLIP_VERTICAL;
    for (int i = 0; i < window.h; ++i) {
        const int y = flipV ? window.h - 1 - i : i;
        const Tap t = tapOf(window.y + y, h, src.h, flipV);
        const uint32_t* upper = stretchedRow(t.first, nullptr);
        uint8_t* to = out + size_t(y) * size_t(pitch);
        if (!t.weight) {
            std::memcpy(to, upper, size_t(window.w) * 4);
            continue;
        }
        mixRows(upper, stretchedRow(t.second, upper), t.weight, size_t(window.w), to);
    }
}

} // namespace

void stretchBilinear(const uint8_t* pixels, int width, const SDL_Rect& src, int w, int h,
                     SDL_RendererFlip flip, const SDL_Rect& window, uint8_t* out, int pitch) {
    if (window.w <= 0 || window.h <= 0 || src.w <= 0 || src.h <= 0) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int bands =
        int64_t(window.w) * window.h >= BANDS_AT ? int(std::min({MAX_BANDS, cores, unsigned(window.h)})) : 1;
    // Any window of the picture is made on its own with the pixels the whole has there.
    auto band = [&](int b) {
        const int first = window.h * b / bands, last = window.h * (b + 1) / bands;
        const SDL_Rect rows{window.x, window.y + first, window.w, last - first};
        stretchWindow(pixels, width, src, w, h, flip, rows, out + size_t(first) * size_t(pitch), pitch);
    };
    std::vector<std::thread> workers;
    int b = 1;
    try {
        for (; b < bands; ++b)
            workers.emplace_back(band, b);
    } catch (const std::system_error&) {
        // No thread to be had: the rest of the bands here.
        for (; b < bands; ++b)
            band(b);
    }
    band(0);
    for (std::thread& t : workers)
        t.join();
}

} // namespace tb
