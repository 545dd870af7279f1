#include "sdl/LinearStretch.h"

#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::linear_stretch {
namespace {

constexpr int kFractionBits = 7;
constexpr int kOne = 1 << kFractionBits;

// Where destination pixel i of `count` reads from a line of `sourceCount` pixels: the first of
// the two pixels mixed and the weight of the second (0 to 128).
struct Tap {
    int index;
    int weight;
};

std::vector<Tap> taps(int sourceCount, int count) {
    // 64 bits: the position passes 2^31 past the last pixel of a line wider than 21,845 pixels,
    // and within lines wider than 32,767 (where SDL's own 32 bits overflow).
    const std::int64_t step = (std::int64_t{sourceCount} << 16) / count;
    std::int64_t position = ((step + 1) >> 1) - (1 << 15);
    std::vector<Tap> out(static_cast<std::size_t>(count));
    for (Tap& tap : out) {
        const int index = static_cast<int>(position >> 16);
        if (position < 0)
            tap = {0, 0};
        else if (index > sourceCount - 2)
            tap = {sourceCount - 2, kOne};
        else
            tap = {index, static_cast<int>(position >> (16 - kFractionBits)) & (kOne - 1)};
        position += step;
    }
    return out;
}

// Eight 16-bit weights, aligned for SSE2's multiplies.
struct alignas(16) Lanes {
    std::uint16_t weight[8];
};

// The destination's columns, worked out once per stretch: for each, the byte offset in a source
// row of the first of its two pixels, and the two pixels' weights. Columns go by pairs (c, c + 1)
// in two Lanes: the left pixels' weights (c's four times, then c + 1's) and the right ones'.
struct Columns {
    int count = 0;
    std::vector<std::uint32_t> offsets;
    std::vector<Lanes> weights;  // count rounded up to pairs, two each

    explicit Columns(const std::vector<Tap>& taps)
        : count(static_cast<int>(taps.size())),
          offsets(taps.size()),
          weights((taps.size() + 1) / 2 * 2) {
        for (std::size_t c = 0; c < taps.size(); ++c) {
            offsets[c] = static_cast<std::uint32_t>(taps[c].index) * 4;
            Lanes& left = weights[c / 2 * 2];
            Lanes& right = weights[c / 2 * 2 + 1];
            for (std::size_t k = 0; k < 4; ++k) {
                left.weight[c % 2 * 4 + k] = static_cast<std::uint16_t>(kOne - taps[c].weight);
                right.weight[c % 2 * 4 + k] = static_cast<std::uint16_t>(taps[c].weight);
            }
        }
    }
    int left(int c) const { return weights[c / 2 * 2].weight[c % 2 * 4]; }
    int right(int c) const { return weights[c / 2 * 2 + 1].weight[c % 2 * 4]; }
};

// One source row stretched across: out = left × (128 − w) + right × w on every channel of
// columns [from, count), kept whole (at most 32,640).
void stretchColumns(const std::uint8_t* row, const Columns& columns, int from, std::uint16_t* out) {
    for (int c = from; c < columns.count; ++c) {
        const std::uint8_t* pixels = row + columns.offsets[static_cast<std::size_t>(c)];
        const int left = columns.left(c), right = columns.right(c);
        for (int k = 0; k < 4; ++k)
            out[c * 4 + k] = static_cast<std::uint16_t>(pixels[k] * left + pixels[k + 4] * right);
    }
}

// Each destination pixel of a row from two stretched rows: (upper × (128 − w) + lower × w) >> 14
// on every channel of `lanes` from `from` on.
void mixLanes(const std::uint16_t* upper, const std::uint16_t* lower, int weight, std::uint8_t* out,
              int from, int lanes) {
    const int upperWeight = kOne - weight;
    for (int i = from; i < lanes; ++i) {
        out[i] = static_cast<std::uint8_t>((upper[i] * upperWeight + lower[i] * weight) >>
                                           (2 * kFractionBits));
    }
}

void stretchRowPortable(const std::uint8_t* row, const Columns& columns, std::uint16_t* out) {
    stretchColumns(row, columns, 0, out);
}

// The `count` destination rows (one or two) that lie between the same two source rows, with
// the lower row's weights `weights`.
void mixRowsPortable(const std::uint16_t* upper, const std::uint16_t* lower, const int* weights,
                     std::uint8_t* const* outs, int count, int lanes) {
    for (int k = 0; k < count; ++k)
        mixLanes(upper, lower, weights[k], outs[k], 0, lanes);
}

#if defined(__SSE2__)
// Two columns a step, four a turn of the loop: both pixels of each column loaded together (8
// bytes), the left pixels of the two put side by side and the right ones likewise, then one
// 16-bit multiply each (the products and their sum fit in 16 bits).
void stretchRowSse2(const std::uint8_t* row, const Columns& columns, std::uint16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const std::uint32_t* offsets = columns.offsets.data();
    const auto* weights = reinterpret_cast<const __m128i*>(columns.weights.data());
    auto two = [&](int c) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offsets[c]));
        const __m128i second =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offsets[c + 1]));
        const __m128i lefts = _mm_unpacklo_epi32(first, second);  // left, left, right, right
        const __m128i* w = weights + c;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c * 4),
                         _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(lefts, zero), w[0]),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(lefts, zero), w[1])));
    };
    const int count = columns.count;
    int c = 0;
    for (; c + 4 <= count; c += 4) {
        two(c);
        two(c + 2);
    }
    if (c + 2 <= count) {
        two(c);
        c += 2;
    }
    stretchColumns(row, columns, c, out);
}

// Four pixels a step: each channel's upper and lower values paired and weighed in one
// multiply-add (pmaddwd), shifted down and packed to bytes; `kCount` destination rows (one or
// two) that lie between the same two source rows share the loads and pairing.
template <int kCount>
void mixRowsSse2(const std::uint16_t* upper, const std::uint16_t* lower, const int* weights,
                 std::uint8_t* const* outs, int lanes) {
    __m128i w[kCount];
    for (int k = 0; k < kCount; ++k) {
        w[k] = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(weights[k]) << 16 |
                                               static_cast<std::uint32_t>(kOne - weights[k])));
    }
    auto mixed = [](__m128i low, __m128i high, __m128i w) {
        return _mm_packs_epi32(_mm_srli_epi32(_mm_madd_epi16(low, w), 2 * kFractionBits),
                               _mm_srli_epi32(_mm_madd_epi16(high, w), 2 * kFractionBits));
    };
    int i = 0;
    for (; i + 16 <= lanes; i += 16) {
        const auto* u = reinterpret_cast<const __m128i*>(upper + i);
        const auto* l = reinterpret_cast<const __m128i*>(lower + i);
        const __m128i u0 = _mm_loadu_si128(u), l0 = _mm_loadu_si128(l);
        const __m128i u1 = _mm_loadu_si128(u + 1), l1 = _mm_loadu_si128(l + 1);
        const __m128i p0 = _mm_unpacklo_epi16(u0, l0), p1 = _mm_unpackhi_epi16(u0, l0);
        const __m128i p2 = _mm_unpacklo_epi16(u1, l1), p3 = _mm_unpackhi_epi16(u1, l1);
        for (int k = 0; k < kCount; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(outs[k] + i),
                             _mm_packus_epi16(mixed(p0, p1, w[k]), mixed(p2, p3, w[k])));
        }
    }
    for (int k = 0; k < kCount; ++k)
        mixLanes(upper, lower, weights[k], outs[k], i, lanes);
}

void mixRowsSse2(const std::uint16_t* upper, const std::uint16_t* lower, const int* weights,
                 std::uint8_t* const* outs, int count, int lanes) {
    if (count == 2)
        mixRowsSse2<2>(upper, lower, weights, outs, lanes);
    else
        mixRowsSse2<1>(upper, lower, weights, outs, lanes);
}
#endif

struct Code {
    void (*stretchRow)(const std::uint8_t*, const Columns&, std::uint16_t*);
    void (*mixRows)(const std::uint16_t*, const std::uint16_t*, const int*, std::uint8_t* const*,
                    int, int);
};

}  // namespace

bool stretch(const Pixels& source, int x, int y, int w, int h, std::uint32_t* target,
             int targetPitch, int width, int height, Path path) {
    Code code{stretchRowPortable, mixRowsPortable};
    if (path == Path::Sse2) {
#if defined(__SSE2__)
        code = {stretchRowSse2, mixRowsSse2};
#else
        return false;
#endif
    }
    if (w < 2 || h < 2 || width <= 0 || height <= 0 || x < 0 || y < 0 || x > source.width - w ||
        y > source.height - h || w > 65535 || h > 65535 || width > 65535 || height > 65535) {
        return false;
    }
    const Columns columns(taps(w, width));
    const std::vector<Tap> rows = taps(h, height);
    const int lanes = width * 4;
    // The two source rows the current destination row lies between, stretched across; a source
    // row is stretched once however many destination rows it serves.
    std::vector<std::uint16_t> upper(static_cast<std::size_t>(lanes));
    std::vector<std::uint16_t> lower(static_cast<std::size_t>(lanes));
    int upperRow = -2;
    const auto* base = reinterpret_cast<const std::uint8_t*>(source.pixels) +
                       static_cast<std::ptrdiff_t>(y) * source.pitch + std::ptrdiff_t{x} * 4;
    auto sourceRow = [&](int r) { return base + static_cast<std::ptrdiff_t>(r) * source.pitch; };
    auto targetRow = [&](int r) {
        return reinterpret_cast<std::uint8_t*>(target) +
               static_cast<std::ptrdiff_t>(r) * targetPitch;
    };
    for (int r = 0; r < height;) {
        const Tap tap = rows[static_cast<std::size_t>(r)];
        if (tap.index == upperRow + 1) {
            std::swap(upper, lower);
            code.stretchRow(sourceRow(tap.index + 1), columns, lower.data());
        } else if (tap.index != upperRow) {
            code.stretchRow(sourceRow(tap.index), columns, upper.data());
            code.stretchRow(sourceRow(tap.index + 1), columns, lower.data());
        }
        upperRow = tap.index;
        const bool pair =
            r + 1 < height && rows[static_cast<std::size_t>(r) + 1].index == tap.index;
        const int weights[2] = {tap.weight,
                                pair ? rows[static_cast<std::size_t>(r) + 1].weight : 0};
        std::uint8_t* const outs[2] = {targetRow(r), pair ? targetRow(r + 1) : nullptr};
        code.mixRows(upper.data(), lower.data(), weights, outs, pair ? 2 : 1, lanes);
        r += pair ? 2 : 1;
    }
    return true;
}

}  // namespace engine::linear_stretch
