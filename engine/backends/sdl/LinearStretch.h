#pragma once
// A smooth stretch of 4-byte pixels with the very values SDL_SoftStretchLinear gives (SDL 2.26),
// in fewer instructions: the source rows are stretched across once each, with the columns'
// pixels and weights worked out once per stretch, and every destination row mixes two of them.
//
// What it reproduces: the source position of destination pixel i is, in 16.16 fixed point,
// x0 + i × step with step = (source << 16) / destination and x0 = (step + 1) / 2 − 0.5; its
// whole part picks the pixel and the next seven bits the weight of the next one (out of 128).
// Before the first pixel the first one is taken alone, past the last but one the last one.
// SDL mixes rows first (weights × values, kept whole), then columns, and shifts only the sum of
// the two down: (column weights × row sums) >> 14, as its SSE2 stretch does. Nothing is rounded
// before that shift, so the sum is the same taken the other way round: here each source row is
// stretched across once (column weights × values, kept whole), and each destination row mixes
// the two stretched rows it lies between (two destination rows between the same two at once),
// which cuts the work of a stretch to a larger size.
#include <cstdint>

namespace engine::linear_stretch {

struct Pixels {
    const std::uint32_t* pixels;
    int pitch;  // bytes from one row to the next
    int width, height;
};

// The code doing the arithmetic: SSE2, several channels of two or four pixels a step, or plain
// C++ for any processor. Both give the same bytes: SDL's on x86-64. SDL's own stretches on
// other processors (plain C, NEON) round differently, so the renderer asks for Sse2 only and
// leaves stretching to SDL where it is missing.
enum class Path { Sse2, Portable };

// Stretches the part (x, y, w, h) of `source` to `width` x `height` pixels into `target` (rows
// `targetPitch` bytes apart). False, with nothing written, for a part not inside the source,
// narrower or lower than two pixels, an empty size, a part or size over 65,535 pixels a side
// (which SDL refuses too), and for Sse2 on a machine without it. A part wider or taller than
// 32,767 pixels is mixed as described; SDL's positions overflow 32 bits there (it reads outside
// the rows), so its bytes are not ours for those.
bool stretch(const Pixels& source, int x, int y, int w, int h, std::uint32_t* target,
             int targetPitch, int width, int height, Path path = Path::Sse2);

}  // namespace engine::linear_stretch
