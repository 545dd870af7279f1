#include "sdl/SoftwareTriangles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using Corner = SoftwareTriangles::Corner;
using Blend = SoftwareTriangles::Blend;

// Pixels farther out than this (and surfaces larger) are left to SDL: within it, every edge
// function of half-pixel coordinates fits SDL's 32-bit integers with room to spare.
constexpr int kMaxPixels = 4096;

// SDL blends a picture with alpha onto ARGB8888, unmodulated, with its MMX blitter on x86-64
// (the arithmetic blendRow and fillSpan repeat); elsewhere with others, left to SDL.
#if defined(__x86_64__)
constexpr bool kSdlBlendsByMmx = true;
#else
constexpr bool kSdlBlendsByMmx = false;
#endif

// (b - a) x (c - a), as SDL's edge functions.
int cross(const Corner& a, const Corner& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The top-left rule: pixel centres on this edge belong to the triangle.
bool isTopLeft(const Corner& a, const Corner& b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The first and last x in [0, count) where edge + x * step >= 0; false when there is none.
bool narrowSpan(std::int64_t edge, std::int64_t step, int count, int& first, int& last) {
    if (step == 0)
        return edge >= 0;
    if (step > 0) {
        if (edge < 0) {
            const std::int64_t need = (-edge + step - 1) / step;
            if (need >= count)
                return false;
            first = std::max(first, static_cast<int>(need));
        }
        return true;
    }
    if (edge < 0)
        return false;
    const std::int64_t room = edge / -step;
    if (room < count)
        last = std::min(last, static_cast<int>(room));
    return true;
}

// Everything about one triangle that stays the same over its pixels.
struct Setup {
    int area;                         // twice the area in half pixels, positive
    int step[3], rowStep[3];          // edge functions: per pixel across, per row down
    int bias[3];                      // 0 on top-left edges, else -1
    std::int64_t texStepU, texStepV;  // texel sums (times area): per pixel across
    std::int64_t texRowU;             // the column's sum per row down
    int du0, du1, dv0, dv1;           // texel differences to the third corner
    std::int64_t u2Area, v2Area;      // third corner's texel times area
    SDL_Color c0, c1, c2;
    bool uniform;    // one colour at every corner
    bool modulated;  // a colour other than opaque white somewhere (white changes nothing)
};

// The four channels of a pixel, each in 16 bits of a 64-bit word, so that one multiplication
// and one division by 255 serve all four: alpha, green, red, blue from the top. (This order is
// what spreading an ARGB8888 pixel takes the fewest steps for.)
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

[[gnu::always_inline]] inline std::uint64_t spread(std::uint32_t argb) {
    return (argb | static_cast<std::uint64_t>(argb) << 24) & kLanes;
}
[[gnu::always_inline]] inline std::uint32_t gather(std::uint64_t lanes) {
    return static_cast<std::uint32_t>(lanes | lanes >> 24);
}
// x / 255, truncated, in each lane, for lanes up to 255 * 255 (exact there).
[[gnu::always_inline]] inline std::uint64_t div255(std::uint64_t x) {
    return ((x + 0x0001000100010001ull + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Two ARGB8888 pixels, a channel in each 16-bit lane (blue, green, red, alpha, as they lie in
// memory), for the same arithmetic as the lanes above on two pixels a step (SSE2, NEON).
using PixelPair = std::uint16_t __attribute__((vector_size(16)));
using BytePair = std::uint8_t __attribute__((vector_size(8)));

[[gnu::always_inline]] inline PixelPair loadPair(const std::uint32_t* p) {
    BytePair b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, PixelPair);
}
[[gnu::always_inline]] inline void storePair(PixelPair lanes, std::uint32_t* p) {
    const BytePair b = __builtin_convertvector(lanes, BytePair);
    std::memcpy(p, &b, sizeof b);
}
// Four pixels: two pairs from one 16-byte load, each byte next to a zero one (lanes are
// little-endian words), and back.
using Bytes = std::uint8_t __attribute__((vector_size(16)));
struct PixelQuad {
    PixelPair low, high;
};
[[gnu::always_inline]] inline PixelQuad loadQuad(const std::uint32_t* p) {
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    const Bytes zero{};
    return {reinterpret_cast<PixelPair>(__builtin_shufflevector(b, zero, 0, 16, 1, 17, 2, 18, 3, 19,
                                                                4, 20, 5, 21, 6, 22, 7, 23)),
            reinterpret_cast<PixelPair>(__builtin_shufflevector(
                b, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31))};
}
[[gnu::always_inline]] inline void storeQuad(PixelQuad q, std::uint32_t* p) {
    const Bytes b =
        __builtin_shufflevector(reinterpret_cast<Bytes>(q.low), reinterpret_cast<Bytes>(q.high), 0,
                                2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    std::memcpy(p, &b, sizeof b);
}
// Each pixel's alpha in its four lanes.
[[gnu::always_inline]] inline PixelPair alphasOf(PixelPair p) {
    return __builtin_shufflevector(p, p, 3, 3, 3, 3, 7, 7, 7, 7);
}
// x / 255, truncated, for lanes up to 255 * 255.
[[gnu::always_inline]] inline PixelPair div255(PixelPair x) {
    return (x + 1 + (x >> 8)) >> 8;
}
constexpr PixelPair kAlphaLanes = {0, 0, 0, 255, 0, 0, 0, 255};

// One pixel of SDL's slow blitter: the texel (RGBA bytes) modulated by the colour m, its colour
// then premultiplied by its alpha and blended onto the ARGB8888 pixel, each product divided by
// 255 and truncated. A texel whose alpha is 0 leaves a blended pixel as it is, and an opaque one
// replaces it. (SDL modulates only by a colour other than white; by 255 is the same.)
template <Blend kBlend, bool kModulated>
[[gnu::always_inline]] inline void shade(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                         std::uint32_t a, SDL_Color m, std::uint32_t& pixel) {
    if (kBlend != Blend::None && a == 0)
        return;
    if constexpr (kModulated) {
        r = r * m.r / 255;
        g = g * m.g / 255;
        b = b * m.b / 255;
        a = a * m.a / 255;
    }
    if constexpr (kBlend == Blend::None) {
        pixel = (a << 24) | (r << 16) | (g << 8) | b;
    } else if constexpr (kBlend == Blend::Blend) {
        if (a == 0)
            return;
        if (a == 255) {
            pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
            return;
        }
        // The colour premultiplied, the alpha lane kept (255 * a / 255 is a); the sum of a
        // lane stays within 255, since the colour premultiplied is at most a.
        const std::uint64_t source =
            static_cast<std::uint64_t>((255u << 16) | g) << 32 | ((r << 16) | b);
        pixel = gather(div255(source * a) + div255(spread(pixel) * (255 - a)));
    } else {
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        const std::uint32_t d = pixel;
        pixel = (d & 0xFF000000u) | std::min(255u, r + ((d >> 16) & 0xFF)) << 16 |
                std::min(255u, g + ((d >> 8) & 0xFF)) << 8 | std::min(255u, b + (d & 0xFF));
    }
}

// The same for a texel of the device copy, an ARGB8888 pixel.
template <Blend kBlend, bool kModulated>
[[gnu::always_inline]] inline void shade(const std::uint8_t* texel, SDL_Color m,
                                         std::uint32_t& pixel) {
    std::uint32_t t;
    std::memcpy(&t, texel, sizeof t);
    shade<kBlend, kModulated>(t >> 16 & 0xFF, t >> 8 & 0xFF, t & 0xFF, t >> 24, m, pixel);
}

const std::uint8_t* texelRows(const SoftwareTriangles::Picture& picture) {
    return reinterpret_cast<const std::uint8_t*>(picture.argb);
}

#if defined(__SSE2__)
namespace sse2 {
// x / 255, truncated, for any 16-bit lane: x * 0x8081 >> 23, the high half of the product
// taken (exact for every x below 65,536).
[[gnu::always_inline]] inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
// Each pixel's alpha in its four lanes.
[[gnu::always_inline]] inline __m128i alphasOf(__m128i lanes) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xFF), 0xFF);
}
}  // namespace sse2

// A row of one colour is drawn in two passes, four pixels a step (SSE2): what each texel gives
// (its terms, below) and then those terms put on the pixels. An upright picture drawn larger
// than it is gives the same terms on rows that show the same texel row, found once for them.
// The terms of a pixel: `source`, the texel modulated and premultiplied as shade does it (for
// Add without alpha, for None the pixel itself), and for Blend `keep`, 255 - its alpha in each
// byte, the pixel's factor. A clear texel gives no source and keeps the pixel whole.
constexpr bool kTermsBySse2 = true;

// The terms of four texels (ARGB8888 pixels of the device copy) under the colour m.
struct Terms {
    __m128i source, keep;
};

template <Blend kBlend, bool kModulated>
[[gnu::always_inline]] inline Terms termsOf(const std::uint32_t (&t)[4], SDL_Color m) {
    const __m128i zero = _mm_setzero_si128();
    if (kBlend != Blend::None && (t[0] | t[1] | t[2] | t[3]) < 0x01000000u)
        return {zero, _mm_set1_epi8(-1)};
    // The device copy's texels are in the target's order already.
    const __m128i texels = _mm_setr_epi32(static_cast<int>(t[0]), static_cast<int>(t[1]),
                                          static_cast<int>(t[2]), static_cast<int>(t[3]));
    if (kBlend == Blend::Blend && !kModulated && (t[0] & t[1] & t[2] & t[3]) >= 0xFF000000u)
        return {texels, zero};
    __m128i low = _mm_unpacklo_epi8(texels, zero), high = _mm_unpackhi_epi8(texels, zero);
    if constexpr (kModulated) {
        // The colour in the target's lane order (blue first), for two pixels.
        const __m128i tint = _mm_setr_epi16(m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a);
        low = sse2::div255(_mm_mullo_epi16(low, tint));
        high = sse2::div255(_mm_mullo_epi16(high, tint));
    }
    if constexpr (kBlend == Blend::None) {
        return {_mm_packus_epi16(low, high), zero};
    } else if constexpr (kBlend == Blend::Add) {
        const __m128i added =
            _mm_packus_epi16(sse2::div255(_mm_mullo_epi16(low, sse2::alphasOf(low))),
                             sse2::div255(_mm_mullo_epi16(high, sse2::alphasOf(high))));
        return {_mm_and_si128(added, _mm_set1_epi32(0x00FFFFFF)), zero};
    } else {
        // The alpha lane times 255: the alpha itself.
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        const __m128i aLow = sse2::alphasOf(low), aHigh = sse2::alphasOf(high);
        const __m128i full = _mm_set1_epi16(255);
        return {
            _mm_packus_epi16(sse2::div255(_mm_mullo_epi16(low, _mm_or_si128(aLow, alphaLanes))),
                             sse2::div255(_mm_mullo_epi16(high, _mm_or_si128(aHigh, alphaLanes)))),
            _mm_packus_epi16(_mm_sub_epi16(full, aLow), _mm_sub_epi16(full, aHigh))};
    }
}

// The terms of `count` pixels, texelAt(i) giving pixel i's texel, asked once for each in order.
template <Blend kBlend, bool kModulated, typename TexelAt>
void termsOfSpan(TexelAt&& texelAt, SDL_Color m, int count, std::uint32_t* source,
                 std::uint32_t* keep) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint32_t t[4];
        for (int k = 0; k < 4; ++k)
            std::memcpy(&t[k], texelAt(x + k), 4);
        const Terms terms = termsOf<kBlend, kModulated>(t, m);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(source + x), terms.source);
        if constexpr (kBlend == Blend::Blend)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(keep + x), terms.keep);
    }
    if (x == count)
        return;
    // The last pixels' terms, found with clear texels past the end.
    const int n = count - x;
    std::uint32_t t[4] = {}, sources[4], keeps[4];
    for (int k = 0; k < n; ++k)
        std::memcpy(&t[k], texelAt(x + k), 4);
    const Terms terms = termsOf<kBlend, kModulated>(t, m);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sources), terms.source);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(keeps), terms.keep);
    std::memcpy(source + x, sources, static_cast<std::size_t>(n) * 4);
    if constexpr (kBlend == Blend::Blend)
        std::memcpy(keep + x, keeps, static_cast<std::size_t>(n) * 4);
}

// Four pixels with their terms: added and capped at 255 (the target's alpha kept), or the
// source plus the pixel times `keep` / 255, truncated (the sum stays within 255), or replaced.
template <Blend kBlend>
[[gnu::always_inline]] inline __m128i withTerms(__m128i source, __m128i keep, __m128i pixels) {
    if constexpr (kBlend == Blend::None) {
        return source;
    } else if constexpr (kBlend == Blend::Add) {
        return _mm_adds_epu8(pixels, source);
    } else {
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = sse2::div255(
            _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(keep, zero)));
        const __m128i high = sse2::div255(
            _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(keep, zero)));
        return _mm_add_epi8(source, _mm_packus_epi16(low, high));
    }
}

template <Blend kBlend>
void applyTerms(const std::uint32_t* source, const std::uint32_t* keep, std::uint32_t* row,
                int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i k = kBlend == Blend::Blend
                              ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + x))
                              : s;
        // Clear texels leave the pixels as they are.
        if (kBlend == Blend::Add &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF)
            continue;
        if (kBlend == Blend::Blend &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(k, _mm_set1_epi8(-1))) == 0xFFFF)
            continue;
        __m128i* to = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(to, withTerms<kBlend>(s, k, _mm_loadu_si128(to)));
    }
    for (; x < count; ++x) {
        const __m128i pixel = _mm_cvtsi32_si128(static_cast<int>(row[x]));
        const __m128i s = _mm_cvtsi32_si128(static_cast<int>(source[x]));
        const __m128i k = kBlend == Blend::Blend ? _mm_cvtsi32_si128(static_cast<int>(keep[x])) : s;
        row[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(withTerms<kBlend>(s, k, pixel)));
    }
}
// A row of SDL's generated blitters with modulation, four pixels a step from ARGB8888; the
// count drawn, the rest left to shade.
template <Blend kBlend>
int modulateFours(const std::uint32_t* source, std::uint32_t* row, int count, SDL_Color mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i full = _mm_set1_epi16(255);
    // The steps of shade on two pixels: a clear one blends to the pixel itself, an opaque one
    // to its own colour.
    const auto shaded = [&](__m128i texels, __m128i pixels) {
        const __m128i s = sse2::div255(_mm_mullo_epi16(texels, tint));
        if constexpr (kBlend == Blend::None) {
            return s;
        } else {
            const __m128i a = sse2::alphasOf(s);
            return _mm_add_epi16(sse2::div255(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes))),
                                 sse2::div255(_mm_mullo_epi16(pixels, _mm_sub_epi16(full, a))));
        }
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        if (kBlend == Blend::Blend &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(texels, 24), zero)) == 0xFFFF)
            continue;
        auto* to = reinterpret_cast<__m128i*>(row + x);
        const __m128i pixels = kBlend == Blend::None ? zero : _mm_loadu_si128(to);
        _mm_storeu_si128(
            to, _mm_packus_epi16(
                    shaded(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(pixels, zero)),
                    shaded(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(pixels, zero))));
    }
    return x;
}
// A row of SDL's MMX blend (see blendRow), four pixels a step; the count drawn.
inline int blendFours(const std::uint32_t* source, std::uint32_t* row, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i full = _mm_set1_epi16(255);
    const auto blended = [&](__m128i s, __m128i d) {
        const __m128i a = sse2::alphasOf(s);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes)), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        // Pictures are mostly clear or opaque: such runs take no arithmetic.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i alphas = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alphas, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF)
            continue;
        auto* to = reinterpret_cast<__m128i*>(row + x);
        const __m128i opaque = _mm_cmpeq_epi32(alphas, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(to, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        const __m128i out =
            _mm_packus_epi16(blended(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             blended(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        // A clear pixel leaves the target as it is and an opaque one replaces it.
        const __m128i special = _mm_or_si128(clear, opaque);
        if (_mm_movemask_epi8(special) == 0) {
            _mm_storeu_si128(to, out);
            continue;
        }
        const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
        _mm_storeu_si128(to, _mm_or_si128(kept, _mm_andnot_si128(special, out)));
    }
    return x;
}
// A row of a translucent flat colour (see fillSpan), eight pixels a step: `term` the colour's
// part in the lanes of a pixel (blue first), `keep` the pixel's factor; the count drawn.
inline int fillEights(const std::uint16_t (&term)[4], std::uint16_t keep, std::uint32_t* row,
                      int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i terms = _mm_setr_epi16(static_cast<short>(term[0]), static_cast<short>(term[1]),
                                         static_cast<short>(term[2]), static_cast<short>(term[3]),
                                         static_cast<short>(term[0]), static_cast<short>(term[1]),
                                         static_cast<short>(term[2]), static_cast<short>(term[3]));
    const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
    const auto filled = [&](__m128i lanes) {
        return _mm_add_epi16(terms, _mm_srli_epi16(_mm_mullo_epi16(lanes, factor), 8));
    };
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        auto* to = reinterpret_cast<__m128i*>(row + x);
        const __m128i a = _mm_loadu_si128(to), b = _mm_loadu_si128(to + 1);
        _mm_storeu_si128(to, _mm_packus_epi16(filled(_mm_unpacklo_epi8(a, zero)),
                                              filled(_mm_unpackhi_epi8(a, zero))));
        _mm_storeu_si128(to + 1, _mm_packus_epi16(filled(_mm_unpacklo_epi8(b, zero)),
                                                  filled(_mm_unpackhi_epi8(b, zero))));
    }
    return x;
}
#else
constexpr bool kTermsBySse2 = false;
// Without SSE2 each pixel is shaded on its own: no terms are asked for, and no pixel is drawn
// four or eight at a time.
template <Blend, bool, typename TexelAt>
void termsOfSpan(TexelAt&&, SDL_Color, int, std::uint32_t*, std::uint32_t*) {}
template <Blend>
void applyTerms(const std::uint32_t*, const std::uint32_t*, std::uint32_t*, int) {}
template <Blend>
int modulateFours(const std::uint32_t*, std::uint32_t*, int, SDL_Color) {
    return 0;
}
inline int blendFours(const std::uint32_t*, std::uint32_t*, int) {
    return 0;
}
inline int fillEights(const std::uint16_t (&)[4], std::uint16_t, std::uint32_t*, int) {
    return 0;
}
#endif

// The pixels first..last of a row, any triangle: the texel and colour of each found from its
// edge functions w0, w1, w2 there.
template <Blend kBlend, bool kUniform, bool kModulated>
void drawSpan(const Setup& s, const SoftwareTriangles::Picture& picture, std::uint32_t* row,
              int first, int last, int w0, int w1, int w2, std::vector<std::uint32_t>& terms) {
    std::int64_t sumU =
        static_cast<std::int64_t>(w0) * s.du0 + static_cast<std::int64_t>(w1) * s.du1 + s.u2Area;
    std::int64_t sumV =
        static_cast<std::int64_t>(w0) * s.dv0 + static_cast<std::int64_t>(w1) * s.dv1 + s.v2Area;
    const std::int64_t rowBytes = picture.pitch;
    const std::int64_t area = s.area;
    if constexpr (kUniform && kTermsBySse2) {
        const int count = last - first + 1;
        std::uint32_t* source = terms.data();
        std::uint32_t* keep = source + count;
        termsOfSpan<kBlend, kModulated>(
            [&](int) {
                const std::uint8_t* texel =
                    texelRows(picture) + (sumV / area) * rowBytes + (sumU / area) * 4;
                sumU += s.texStepU;
                sumV += s.texStepV;
                return texel;
            },
            s.c0, count, source, keep);
        applyTerms<kBlend>(source, keep, row + first, count);
        return;
    }
    for (int x = first; x <= last; ++x) {
        SDL_Color m = s.c0;
        if constexpr (!kUniform) {
            const auto mix = [&](int k0, int k1, int k2) {
                return static_cast<Uint8>((static_cast<std::int64_t>(w0) * k0 +
                                           static_cast<std::int64_t>(w1) * k1 +
                                           static_cast<std::int64_t>(w2) * k2) /
                                          area);
            };
            m = {mix(s.c0.r, s.c1.r, s.c2.r), mix(s.c0.g, s.c1.g, s.c2.g),
                 mix(s.c0.b, s.c1.b, s.c2.b), mix(s.c0.a, s.c1.a, s.c2.a)};
        }
        shade<kBlend, kModulated>(texelRows(picture) + (sumV / area) * rowBytes + (sumU / area) * 4,
                                  m, row[x]);
        sumU += s.texStepU;
        sumV += s.texStepV;
        w0 += s.step[0];
        w1 += s.step[1];
        w2 += s.step[2];
    }
}

// The covered span of each row of the box, found from the edge functions w at the row's first
// pixel: the first and last x where all three pass.
template <typename DrawSpan>
void forEachSpan(const Setup& s, const SDL_Rect& box, int w[3], DrawSpan&& drawSpan) {
    for (int y = 0; y < box.h; ++y) {
        int first = 0, last = box.w - 1;
        bool any = true;
        for (int k = 0; k < 3 && any; ++k)
            any = narrowSpan(static_cast<std::int64_t>(w[k]) + s.bias[k], s.step[k], box.w, first,
                             last);
        if (any && first <= last)
            drawSpan(y, first, last, w);
        for (int k = 0; k < 3; ++k)
            w[k] += s.rowStep[k];
    }
}

std::uint32_t* rowOf(const SoftwareTriangles::Target& target, const SDL_Rect& box, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                            static_cast<std::ptrdiff_t>(box.y + y) * target.pitch) +
           box.x;
}

template <Blend kBlend, bool kModulated>
void drawRows(const Setup& s, const SoftwareTriangles::Picture& picture,
              const SoftwareTriangles::Target& target, const SDL_Rect& box, int w[3],
              std::vector<int>& columns, std::vector<std::uint32_t>& terms, bool wholeBox) {
    const std::int64_t area = s.area;
    terms.resize(static_cast<std::size_t>(box.w) * 2);
    if (s.uniform && s.texStepV == 0 && s.texRowU == 0) {
        // An upright triangle with the picture upright in it: the texel column depends on the
        // pixel column alone and the texel row on the pixel row alone.
        columns.resize(static_cast<std::size_t>(box.w));
        for (int x = 0; x < box.w; ++x) {
            const std::int64_t sumU = static_cast<std::int64_t>(w[0] + x * s.step[0]) * s.du0 +
                                      static_cast<std::int64_t>(w[1] + x * s.step[1]) * s.du1 +
                                      s.u2Area;
            columns[static_cast<std::size_t>(x)] = static_cast<int>(sumU / area) * 4;
        }
        const std::int64_t rowBytes = picture.pitch;
        // The terms of the box's columns shown..shownLast for the texel row `shown`: rows that
        // show it again reuse them, finding only those of columns not found yet.
        std::uint32_t* source = terms.data();
        std::uint32_t* keep = source + box.w;
        const std::uint8_t* shown = nullptr;
        int shownFirst = 0, shownLast = -1;
        const auto eachRow = [&](auto&& drawRow) {
            if (!wholeBox) {
                forEachSpan(s, box, w, drawRow);
                return;
            }
            for (int y = 0; y < box.h; ++y) {
                drawRow(y, 0, box.w - 1, w);
                for (int k = 0; k < 3; ++k)
                    w[k] += s.rowStep[k];
            }
        };
        eachRow([&](int y, int first, int last, const int* at) {
            const std::int64_t sumV = static_cast<std::int64_t>(at[0]) * s.dv0 +
                                      static_cast<std::int64_t>(at[1]) * s.dv1 + s.v2Area;
            const std::uint8_t* texels = texelRows(picture) + (sumV / area) * rowBytes;
            std::uint32_t* row = rowOf(target, box, y);
            const int* column = columns.data();
            if constexpr (!kTermsBySse2) {
                for (int x = first; x <= last; ++x)
                    shade<kBlend, kModulated>(texels + column[x], s.c0, row[x]);
                return;
            }
            const auto find = [&](int from, int to) {
                termsOfSpan<kBlend, kModulated>([&](int i) { return texels + column[from + i]; },
                                                s.c0, to - from + 1, source + from, keep + from);
            };
            if (texels != shown) {
                find(first, last);
                shown = texels;
                shownFirst = first;
                shownLast = last;
            }
            if (first < shownFirst) {
                find(first, shownFirst - 1);
                shownFirst = first;
            }
            if (last > shownLast) {
                find(shownLast + 1, last);
                shownLast = last;
            }
            applyTerms<kBlend>(source + first, keep + first, row + first, last - first + 1);
        });
        return;
    }
    forEachSpan(s, box, w, [&](int y, int first, int last, const int* at) {
        const int w0 = at[0] + first * s.step[0], w1 = at[1] + first * s.step[1],
                  w2 = at[2] + first * s.step[2];
        std::uint32_t* row = rowOf(target, box, y);
        if (s.uniform)
            drawSpan<kBlend, true, kModulated>(s, picture, row, first, last, w0, w1, w2, terms);
        else
            drawSpan<kBlend, false, true>(s, picture, row, first, last, w0, w1, w2, terms);
    });
}

// Whether SDL's sums for this triangle fit its integers and its texels lie inside the picture.
bool reproducible(const Corner& c0, const Corner& c1, const Corner& c2,
                  const SoftwareTriangles::Picture& picture) {
    // SDL keeps a corner's texel times the area in an int.
    const std::int64_t area = std::abs(static_cast<std::int64_t>(cross(c0, c1, c2.x, c2.y)));
    const int largest = std::max({c0.u, c1.u, c2.u, c0.v, c1.v, c2.v});
    if (largest * area > std::numeric_limits<int>::max())
        return false;
    // A texel column or row is moved in from the picture's edge only when the triangle spans
    // more than one; otherwise SDL would read past the edge.
    const bool uOutside = c0.u == picture.width && c1.u == picture.width && c2.u == picture.width;
    const bool vOutside =
        c0.v == picture.height && c1.v == picture.height && c2.v == picture.height;
    return !uOutside && !vOutside;
}

// The pixels a triangle covers, as SDL_SW_BlitTriangle and SDL_SW_FillTriangle find them: its
// box on the target (clipped), the edge functions' steps and biases in `s` and their values at
// the centre of the box's first pixel in `w`. False when it covers no pixel.
bool setUpEdges(const SoftwareTriangles::Target& target, const Corner& c0, const Corner& c1,
                const Corner& c2, Setup& s, SDL_Rect& box, int w[3]) {
    int area = cross(c0, c1, c2.x, c2.y);
    if (area == 0)
        return false;
    const int minX = std::min({c0.x, c1.x, c2.x}), maxX = std::max({c0.x, c1.x, c2.x});
    const int minY = std::min({c0.y, c1.y, c2.y}), maxY = std::max({c0.y, c1.y, c2.y});
    box = {minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    const SDL_Rect surface{0, 0, target.width, target.height};
    SDL_IntersectRect(&box, &surface, &box);
    SDL_IntersectRect(&box, &target.clip, &box);

    const bool clockwise = area > 0;
    area = std::abs(area);
    if (box.w <= 0 || box.h <= 0)
        return false;

    const int sign = clockwise ? 1 : -1;
    s.area = area;
    s.step[0] = sign * ((c1.y - c2.y) << 1);
    s.step[1] = sign * ((c2.y - c0.y) << 1);
    s.step[2] = sign * ((c0.y - c1.y) << 1);
    s.rowStep[0] = sign * ((c2.x - c1.x) << 1);
    s.rowStep[1] = sign * ((c0.x - c2.x) << 1);
    s.rowStep[2] = sign * ((c1.x - c0.x) << 1);
    s.bias[0] = isTopLeft(c1, c2, clockwise) ? 0 : -1;
    s.bias[1] = isTopLeft(c2, c0, clockwise) ? 0 : -1;
    s.bias[2] = isTopLeft(c0, c1, clockwise) ? 0 : -1;
    const int px = (box.x << 1) + 1, py = (box.y << 1) + 1;
    w[0] = sign * cross(c1, c2, px, py);
    w[1] = sign * cross(c2, c0, px, py);
    w[2] = sign * cross(c0, c1, px, py);
    return true;
}

// SDL_SW_BlitTriangle.
void drawTriangle(const SoftwareTriangles::Target& target,
                  const SoftwareTriangles::Picture& picture, Corner c0, Corner c1, Corner c2,
                  Blend blend, std::vector<int>& columns, std::vector<std::uint32_t>& terms,
                  bool wholeBox) {
    // Texel sums reach the largest texel, so the triangle's last column and row move in by one.
    const int maxU = std::max({c0.u, c1.u, c2.u}), minU = std::min({c0.u, c1.u, c2.u});
    const int maxV = std::max({c0.v, c1.v, c2.v}), minV = std::min({c0.v, c1.v, c2.v});
    for (Corner* c : {&c0, &c1, &c2}) {
        if (maxU > minU && c->u == maxU)
            --c->u;
        if (maxV > minV && c->v == maxV)
            --c->v;
    }
    Setup s{};
    SDL_Rect box;
    int w[3];
    if (!setUpEdges(target, c0, c1, c2, s, box, w))
        return;
    const int area = s.area;
    s.du0 = c0.u - c2.u;
    s.du1 = c1.u - c2.u;
    s.dv0 = c0.v - c2.v;
    s.dv1 = c1.v - c2.v;
    s.u2Area = static_cast<std::int64_t>(c2.u) * area;
    s.v2Area = static_cast<std::int64_t>(c2.v) * area;
    s.texStepU =
        static_cast<std::int64_t>(s.step[0]) * s.du0 + static_cast<std::int64_t>(s.step[1]) * s.du1;
    s.texStepV =
        static_cast<std::int64_t>(s.step[0]) * s.dv0 + static_cast<std::int64_t>(s.step[1]) * s.dv1;
    s.texRowU = static_cast<std::int64_t>(s.rowStep[0]) * s.du0 +
                static_cast<std::int64_t>(s.rowStep[1]) * s.du1;
    s.c0 = c0.color;
    s.c1 = c1.color;
    s.c2 = c2.color;
    s.uniform = sameColor(c0.color, c1.color) && sameColor(c1.color, c2.color);
    s.modulated = !s.uniform || !sameColor(c0.color, {255, 255, 255, 255});

    const auto drawWith = [&](auto blended) {
        if (s.modulated)
            drawRows<decltype(blended)::value, true>(s, picture, target, box, w, columns, terms,
                                                     wholeBox);
        else
            drawRows<decltype(blended)::value, false>(s, picture, target, box, w, columns, terms,
                                                      wholeBox);
    };
    switch (blend) {
        case Blend::None:
            drawWith(std::integral_constant<Blend, Blend::None>{});
            break;
        case Blend::Blend:
            drawWith(std::integral_constant<Blend, Blend::Blend>{});
            break;
        case Blend::Add:
            drawWith(std::integral_constant<Blend, Blend::Add>{});
            break;
    }
}

// A flat colour as SDL_SW_FillTriangle blends it: drawn into a picture of the triangle's box
// and that blitted onto the target with SDL's blitter for ARGB8888 onto ARGB8888 (the MMX one on
// x86), which divides by 256: each lane becomes (colour * a >> 8) + (pixel * (255 - a) >> 8),
// alpha's own lane with 255 for the colour's factor; an opaque colour replaces the pixel and a
// clear one leaves it. Unblended, the colour replaces the pixel.
struct Fill {
    std::uint32_t argb;  // the colour itself
    std::uint64_t term;  // the colour's part of a blended pixel, in spread lanes
    std::uint64_t keep;  // 255 - alpha: the pixel's factor
    bool replaces;       // the pixel becomes argb
};

Fill fillOf(SDL_Color c, Blend blend) {
    Fill f{};
    const std::uint32_t a = c.a;
    f.argb = a << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    f.replaces = blend == Blend::None || a == 255;
    f.keep = 255 - a;
    f.term = static_cast<std::uint64_t>(a * 255 >> 8) << 48 |
             static_cast<std::uint64_t>(c.g * a >> 8) << 32 |
             static_cast<std::uint64_t>(c.r * a >> 8) << 16 | (c.b * a >> 8);
    return f;
}

void fillSpan(const Fill& f, std::uint32_t* row, int first, int last) {
    if (f.replaces) {
        std::fill(row + first, row + last + 1, f.argb);
        return;
    }
    // Lanes of at most 255 * 255 do not spill into their neighbours; the sum stays below 255.
    const std::uint16_t lanes[4] = {static_cast<std::uint16_t>(f.term & 0xFF),
                                    static_cast<std::uint16_t>(f.term >> 32 & 0xFF),
                                    static_cast<std::uint16_t>(f.term >> 16 & 0xFF),
                                    static_cast<std::uint16_t>(f.term >> 48 & 0xFF)};
    const PixelPair terms = {lanes[0], lanes[1], lanes[2], lanes[3],
                             lanes[0], lanes[1], lanes[2], lanes[3]};
    const auto keep = static_cast<std::uint16_t>(f.keep);
    int x = first + fillEights(lanes, keep, row + first, last - first + 1);
    for (; x + 3 <= last; x += 4) {
        const PixelQuad d = loadQuad(row + x);
        storeQuad({terms + ((d.low * keep) >> 8), terms + ((d.high * keep) >> 8)}, row + x);
    }
    for (; x + 1 <= last; x += 2)
        storePair(terms + ((loadPair(row + x) * keep) >> 8), row + x);
    if (x == last)
        row[x] = gather(f.term + (((spread(row[x]) * f.keep) >> 8) & kLanes));
}

// SDL_SW_FillTriangle with one colour at every corner.
void fillTriangle(const SoftwareTriangles::Target& target, const Corner& c0, const Corner& c1,
                  const Corner& c2, const Fill& fill) {
    Setup s{};
    SDL_Rect box;
    int w[3];
    if (!setUpEdges(target, c0, c1, c2, s, box, w))
        return;
    forEachSpan(s, box, w, [&](int y, int first, int last, const int*) {
        fillSpan(fill, rowOf(target, box, y), first, last);
    });
}

// One row of SDL's blend of a picture with alpha in each pixel onto ARGB8888, without
// modulation: the MMX blitter on x86, which divides by 256 (as Fill does, with the pixel's own
// alpha); a clear pixel leaves the target as it is and an opaque one replaces it.
[[gnu::always_inline]] inline PixelPair blendPair(PixelPair s, PixelPair d) {
    const PixelPair a = alphasOf(s);
    const PixelPair out = ((s * (a | kAlphaLanes)) >> 8) + ((d * (255 - a)) >> 8);
    return a == 0 ? d : a == 255 ? s : out;
}

void blendRow(const std::uint32_t* source, std::uint32_t* row, int count) {
    int x = blendFours(source, row, count);
    for (; x + 4 <= count; x += 4) {
        // Pictures are mostly clear or opaque: such runs take no arithmetic.
        const std::uint32_t s0 = source[x], s1 = source[x + 1], s2 = source[x + 2],
                            s3 = source[x + 3];
        if ((s0 | s1 | s2 | s3) < 0x01000000u)
            continue;
        if ((s0 & s1 & s2 & s3) >= 0xFF000000u) {
            std::memcpy(row + x, source + x, 16);
            continue;
        }
        const PixelQuad s = loadQuad(source + x), d = loadQuad(row + x);
        storeQuad({blendPair(s.low, d.low), blendPair(s.high, d.high)}, row + x);
    }
    for (; x + 2 <= count; x += 2) {
        // Pictures are mostly clear or opaque: such pairs take no arithmetic.
        const std::uint32_t s0 = source[x], s1 = source[x + 1];
        if ((s0 | s1) < 0x01000000u)
            continue;
        if ((s0 & s1) >= 0xFF000000u) {
            row[x] = s0;
            row[x + 1] = s1;
            continue;
        }
        storePair(blendPair(loadPair(source + x), loadPair(row + x)), row + x);
    }
    for (; x < count; ++x) {
        const std::uint32_t s = source[x];
        const std::uint32_t a = s >> 24;
        if (a == 0)
            continue;
        if (a == 255) {
            row[x] = s;
            continue;
        }
        // The colour lanes times a, the alpha lane a times 255: that lane is set to 255 first.
        const std::uint64_t term = ((spread(s | 0xFF000000u) * a) >> 8) & kLanes;
        row[x] = gather(term + (((spread(row[x]) * (255 - a)) >> 8) & kLanes));
    }
}

// One row of SDL's generated blitters with modulation (and blending when kBlend is Blend).
template <Blend kBlend>
void shadeRow(const std::uint32_t* source, std::uint32_t* row, int count, SDL_Color mod) {
    // The steps of shade on two pixels at once; a clear pixel blends to the target itself and
    // an opaque one to its own colour, so neither needs a case of its own.
    const PixelPair m = {mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a};
    int x = modulateFours<kBlend>(source, row, count, mod);
    for (; x + 2 <= count; x += 2) {
        if (kBlend == Blend::Blend && (source[x] | source[x + 1]) < 0x01000000u)
            continue;
        const PixelPair s = div255(loadPair(source + x) * m);
        if constexpr (kBlend == Blend::None) {
            storePair(s, row + x);
        } else {
            const PixelPair a = alphasOf(s);
            const PixelPair premultiplied = div255(s * (a | kAlphaLanes));
            storePair(premultiplied + div255(loadPair(row + x) * (255 - a)), row + x);
        }
    }
    for (; x < count; ++x) {
        const std::uint32_t s = source[x];
        shade<kBlend, true>(s >> 16 & 0xFF, s >> 8 & 0xFF, s & 0xFF, s >> 24, mod, row[x]);
    }
}

// SDL's software renderer draws two consecutive triangles that share two corners and make an
// upright rectangle as a copy of that rectangle, not as triangles. It does so only when the
// shared edge runs from the top left to the bottom right: with the other diagonal (the one from
// the bottom left to the top right, which the engine's quads have) it draws the triangles, in
// every shape, orientation and colour the comparison test tries. Anything else is left to SDL.
bool drawnAsTriangles(const SDL_Vertex* vertices, const int* previous, const int* current) {
    const SDL_Vertex* shared[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& a = vertices[previous[i]];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& b = vertices[current[k]];
            if (previous[i] == current[k] ||
                (a.position.x == b.position.x && a.position.y == b.position.y)) {
                shared[count++] = &a;
                break;
            }
        }
    }
    if (count < 2)
        return true;
    if (count > 2)
        return false;
    const SDL_FPoint a = shared[0]->position, b = shared[1]->position;
    return (a.x < b.x && a.y > b.y) || (a.x > b.x && a.y < b.y);
}

// Whether two triangles are the halves of an upright rectangle on either side of a diagonal,
// of one colour, with a picture upright (or mirrored) in it: its texel column depends on the
// pixel column alone, its row on the pixel row alone. Both halves then give every pixel the
// same texel (the same corners make the same mix, and the same largest column and row move
// in), and together they cover the rectangle's pixels once each: the first half, drawn over its
// whole box (the rectangle), draws both.
bool uprightRectangle(const Corner* first, const Corner* second) {
    const Corner& a = first[0];
    int minX = a.x, maxX = a.x, minY = a.y, maxY = a.y;
    for (const Corner* c : {first, second}) {
        for (int k = 0; k < 3; ++k) {
            minX = std::min(minX, c[k].x);
            maxX = std::max(maxX, c[k].x);
            minY = std::min(minY, c[k].y);
            maxY = std::max(maxY, c[k].y);
        }
    }
    if (minX == maxX || minY == maxY)
        return false;
    // The texel columns at the left and right, rows at the top and bottom (-1: not seen yet).
    int u[2] = {-1, -1}, v[2] = {-1, -1};
    const auto agrees = [](int& seen, int value) {
        if (seen < 0)
            seen = value;
        return seen == value;
    };
    // Each half has three of the four corners; the two they share are opposite ones.
    unsigned cornersOf[2] = {0, 0};
    for (int half = 0; half < 2; ++half) {
        const Corner* c = half == 0 ? first : second;
        for (int k = 0; k < 3; ++k) {
            const bool onLeft = c[k].x == minX, onTop = c[k].y == minY;
            if ((!onLeft && c[k].x != maxX) || (!onTop && c[k].y != maxY) ||
                !sameColor(c[k].color, a.color) || !agrees(u[onLeft ? 0 : 1], c[k].u) ||
                !agrees(v[onTop ? 0 : 1], c[k].v)) {
                return false;
            }
            cornersOf[half] |= 1u << ((onLeft ? 0 : 1) + (onTop ? 0 : 2));
        }
    }
    const unsigned shared = cornersOf[0] & cornersOf[1];
    return std::popcount(cornersOf[0]) == 3 && std::popcount(cornersOf[1]) == 3 &&
           (shared == 0b1001 || shared == 0b0110);
}

}  // namespace

bool SoftwareTriangles::matchesLinkedSdl() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return linked.major == 2 && linked.minor == 26;
}

bool SoftwareTriangles::prepare(const Picture& picture, const SDL_Vertex& vertex,
                                Corner& corner) const {
    const float x = vertex.position.x, y = vertex.position.y;
    const float u = vertex.tex_coord.x * static_cast<float>(picture.width);
    const float v = vertex.tex_coord.y * static_cast<float>(picture.height);
    constexpr auto kLimit = static_cast<float>(kMaxPixels);
    if (!(std::fabs(x) < kLimit && std::fabs(y) < kLimit && u >= 0 && v >= 0 &&
          u <= static_cast<float>(picture.width) && v <= static_cast<float>(picture.height))) {
        return false;
    }
    corner = {static_cast<int>(x) * 2, static_cast<int>(y) * 2, static_cast<int>(u),
              static_cast<int>(v), vertex.color};
    return true;
}

bool SoftwareTriangles::copy(const Target& target, const Pixels& picture, const SDL_Rect& from,
                             SDL_Point to, Blend blend, SDL_Color mod) {
    const bool modulated = !sameColor(mod, {255, 255, 255, 255});
    if (!target.pixels || !picture.argb || blend == Blend::Add || from.x < 0 || from.y < 0 ||
        from.w <= 0 || from.h <= 0 || from.x + from.w > picture.width ||
        from.y + from.h > picture.height ||
        (blend == Blend::Blend && !modulated && !kSdlBlendsByMmx)) {
        return false;
    }
    SDL_Rect onto{to.x, to.y, from.w, from.h};
    const SDL_Rect surface{0, 0, target.width, target.height};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&target.clip, &surface, &clip) ||
        !SDL_IntersectRect(&onto, &clip, &onto))
        return true;
    const auto* rows = reinterpret_cast<const std::uint8_t*>(picture.argb) +
                       static_cast<std::ptrdiff_t>(from.y + onto.y - to.y) * picture.pitch +
                       static_cast<std::ptrdiff_t>(from.x + onto.x - to.x) * 4;
    for (int y = 0; y < onto.h; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            rows + static_cast<std::ptrdiff_t>(y) * picture.pitch);
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(
                                 reinterpret_cast<std::uint8_t*>(target.pixels) +
                                 static_cast<std::ptrdiff_t>(onto.y + y) * target.pitch) +
                             onto.x;
        if (blend == Blend::None && !modulated)
            std::memcpy(row, source, static_cast<std::size_t>(onto.w) * 4);
        else if (blend == Blend::None)
            shadeRow<Blend::None>(source, row, onto.w, mod);
        else if (modulated)
            shadeRow<Blend::Blend>(source, row, onto.w, mod);
        else
            blendRow(source, row, onto.w);
    }
    return true;
}

bool SoftwareTriangles::fill(const Target& target, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, Blend blend) {
    const int count = indexCount > 0 ? indexCount : vertexCount;
    if (!target.pixels || target.width > kMaxPixels || target.height > kMaxPixels ||
        count % 3 != 0 || blend == Blend::Add || vertexCount <= 0) {
        return false;
    }
    const SDL_Color color = vertices[0].color;
    corners_.resize(static_cast<std::size_t>(count));
    order_.resize(static_cast<std::size_t>(count));
    constexpr auto kLimit = static_cast<float>(kMaxPixels);
    for (int i = 0; i < count; ++i) {
        const int k = indexCount > 0 ? indices[i] : i;
        if (k < 0 || k >= vertexCount)
            return false;
        const SDL_Vertex& v = vertices[k];
        if (!(std::fabs(v.position.x) < kLimit && std::fabs(v.position.y) < kLimit) ||
            !sameColor(v.color, color)) {
            return false;
        }
        corners_[i] = {static_cast<int>(v.position.x) * 2, static_cast<int>(v.position.y) * 2, 0, 0,
                       color};
        order_[i] = k;
    }
    for (int i = 3; i < count; i += 3) {
        if (!drawnAsTriangles(vertices, &order_[i - 3], &order_[i]))
            return false;
    }
    if (blend == Blend::Blend && color.a == 0)
        return true;
    // A translucent colour is blended by SDL's blitter for pictures with alpha.
    if (blend == Blend::Blend && color.a != 255 && !kSdlBlendsByMmx)
        return false;
    const Fill how = fillOf(color, blend);
    for (int i = 0; i < count; i += 3)
        fillTriangle(target, corners_[i], corners_[i + 1], corners_[i + 2], how);
    return true;
}

bool SoftwareTriangles::draw(const Target& target, const Picture& picture,
                             const SDL_Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, Blend blend) {
    const int count = indexCount > 0 ? indexCount : vertexCount;
    if (!target.pixels || !picture.argb || picture.width <= 0 || picture.height <= 0 ||
        target.width > kMaxPixels || target.height > kMaxPixels || count % 3 != 0) {
        return false;
    }
    corners_.resize(static_cast<std::size_t>(count));
    order_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int k = indexCount > 0 ? indices[i] : i;
        if (k < 0 || k >= vertexCount || !prepare(picture, vertices[k], corners_[i]))
            return false;
        order_[i] = k;
    }
    for (int i = 3; i < count; i += 3) {
        if (!drawnAsTriangles(vertices, &order_[i - 3], &order_[i]))
            return false;
    }
    for (int i = 0; i < count; i += 3) {
        if (!reproducible(corners_[i], corners_[i + 1], corners_[i + 2], picture))
            return false;
    }
    for (int i = 0; i < count; i += 3) {
        const bool rectangle = i + 6 <= count && uprightRectangle(&corners_[i], &corners_[i + 3]);
        drawTriangle(target, picture, corners_[i], corners_[i + 1], corners_[i + 2], blend,
                     columns_, terms_, rectangle);
        if (rectangle)
            i += 3;
    }
    return true;
}

}  // namespace engine
