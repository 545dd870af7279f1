#include "sdl/LinearStretch.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::linear_stretch {
namespace {

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));

#if defined(__SSE2__)
constexpr bool kSameAsSdl = true;
#else
constexpr bool kSameAsSdl = false;
#endif
constexpr int kFractionBits = 7;
constexpr int kOne = 1 << kFractionBits;

// Where destination pixel i of `count` reads from a line of `sourceCount` pixels: the first of
// the two pixels mixed and the weight of the second (0 to 128).
struct Tap {
    int index;
    int weight;
};

std::vector<Tap> taps(int sourceCount, int count) {
    const int step = static_cast<int>((static_cast<std::uint32_t>(sourceCount) << 16) /
                                      static_cast<std::uint32_t>(count));
    const int start = ((step + 1) >> 1) - (1 << 15);
    std::vector<Tap> out(static_cast<std::size_t>(count));
    int position = start;
    for (Tap& tap : out) {
        const int index = static_cast<int>(static_cast<std::uint32_t>(position) >> 16);
        if (position < 0)
            tap = {0, 0};
        else if (index > sourceCount - 2)
            tap = {sourceCount - 2, kOne};
        else
            tap = {index, (position >> (16 - kFractionBits)) & (kOne - 1)};
        position += step;
    }
    return out;
}

// out = a × (128 − weight) + b × weight on every byte (at most 32,640), 16 bytes a step.
void mixRows(const std::uint8_t* a, const std::uint8_t* b, int weight, std::uint16_t* out,
             std::size_t bytes) {
    const auto wa = static_cast<std::uint16_t>(kOne - weight);
    const auto wb = static_cast<std::uint16_t>(weight);
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        Bytes16 va, vb;
        std::memcpy(&va, a + i, 16);
        std::memcpy(&vb, b + i, 16);
        const Lanes16 mixed =
            __builtin_convertvector(va, Lanes16) * wa + __builtin_convertvector(vb, Lanes16) * wb;
        std::memcpy(out + i, &mixed, 32);
    }
    for (; i < bytes; ++i)
        out[i] = static_cast<std::uint16_t>(a[i] * wa + b[i] * wb);
}

// Each destination pixel of a row from the mixed source row: (left × (128 − w) + right × w) >>
// 14 on every channel. `weights` holds, per column, (128 − w, w) four times.
void mixColumns(const std::uint16_t* mixed, const std::vector<Tap>& columns,
                const std::int16_t* weights, std::uint8_t* out) {
    const std::size_t count = columns.size();
    std::size_t c = 0;
#if defined(__SSE2__)
    // Per pixel: its two neighbours' channels paired, multiplied by their weights and summed
    // (pmaddwd), four pixels packed into one store.
    auto pixel = [&](std::size_t at) {
        const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
            mixed + static_cast<std::size_t>(columns[at].index) * 4));
        const __m128i paired = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + at * 8));
        return _mm_srli_epi32(_mm_madd_epi16(paired, w), 2 * kFractionBits);
    };
    for (; c + 4 <= count; c += 4) {
        const __m128i low = _mm_packs_epi32(pixel(c), pixel(c + 1));
        const __m128i high = _mm_packs_epi32(pixel(c + 2), pixel(c + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c * 4), _mm_packus_epi16(low, high));
    }
#endif
    for (; c < count; ++c) {
        const std::uint16_t* left = mixed + static_cast<std::size_t>(columns[c].index) * 4;
        const int wl = weights[c * 8], wr = weights[c * 8 + 1];
        for (int k = 0; k < 4; ++k)
            out[c * 4 + k] =
                static_cast<std::uint8_t>((left[k] * wl + left[k + 4] * wr) >> (2 * kFractionBits));
    }
}

}  // namespace

bool stretch(const Pixels& source, int x, int y, int w, int h, std::uint32_t* target,
             int targetPitch, int width, int height) {
    // SDL's other stretches (plain C, NEON) round differently: without SSE2, SDL stretches.
    if (!kSameAsSdl || w < 2 || h < 2 || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x > source.width - w || y > source.height - h || w > 65535 || h > 65535) {
        return false;
    }
    const std::vector<Tap> columns = taps(w, width);
    const std::vector<Tap> rows = taps(h, height);
    std::vector<std::int16_t> weights(static_cast<std::size_t>(width) * 8);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (std::size_t k = 0; k < 4; ++k) {
            weights[c * 8 + k * 2] = static_cast<std::int16_t>(kOne - columns[c].weight);
            weights[c * 8 + k * 2 + 1] = static_cast<std::int16_t>(columns[c].weight);
        }
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint16_t> mixed(rowBytes);
    const auto* base = reinterpret_cast<const std::uint8_t*>(source.pixels) +
                       static_cast<std::ptrdiff_t>(y) * source.pitch + std::ptrdiff_t{x} * 4;
    for (int r = 0; r < height; ++r) {
        const Tap tap = rows[static_cast<std::size_t>(r)];
        const std::uint8_t* top = base + static_cast<std::ptrdiff_t>(tap.index) * source.pitch;
        mixRows(top, top + source.pitch, tap.weight, mixed.data(), rowBytes);
        mixColumns(
            mixed.data(), columns, weights.data(),
            reinterpret_cast<std::uint8_t*>(target) + static_cast<std::ptrdiff_t>(r) * targetPitch);
    }
    return true;
}

}  // namespace engine::linear_stretch
