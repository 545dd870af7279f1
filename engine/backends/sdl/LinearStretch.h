#pragma once
// A smooth stretch of 4-byte pixels with the very values SDL_SoftStretchLinear gives (SDL 2.26),
// in fewer instructions: each destination row's two source rows are mixed once over the part,
// then every destination pixel mixes two neighbours of that row with weights worked out once
// per column.
//
// What it reproduces: the source position of destination pixel i is, in 16.16 fixed point,
// x0 + i × step with step = (source << 16) / destination and x0 = (step + 1) / 2 − 0.5; its
// whole part picks the pixel and the next seven bits the weight of the next one (out of 128).
// Before the first pixel the first one is taken alone, past the last but one the last one.
// Rows are mixed first (weights × values, kept whole), then columns, and only the sum of the two
// is shifted down: (column weights × row sums) >> 14, as SDL's SSE2 stretch does.
#include <cstdint>

namespace engine::linear_stretch {

struct Pixels {
    const std::uint32_t* pixels;
    int pitch;  // bytes from one row to the next
    int width, height;
};

// Stretches the part (x, y, w, h) of `source` to `width` x `height` pixels into `target` (rows
// `targetPitch` bytes apart). False, with nothing written, for a part not inside the source,
// narrower or lower than two pixels, or an empty size, and on machines without SSE2: those
// are left to SDL.
bool stretch(const Pixels& source, int x, int y, int w, int h, std::uint32_t* target,
             int targetPitch, int width, int height);

}  // namespace engine::linear_stretch
