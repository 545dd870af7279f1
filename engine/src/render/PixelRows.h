#pragma once
// Loops over runs of 32-bit pixels that a launch spends most of its own work in: turning RGBA
// bytes into device pixels, finding whether a picture is opaque, and looking up palette
// indices. The first two work four pixels at a time in a 128-bit vector (SSE2 on x86-64, NEON on
// ARM, plain words elsewhere), the lookup four plain copies a step: a few times fewer
// instructions than a pixel at a time.
#include <cstddef>
#include <cstdint>

namespace engine::pixel_rows {

// RGBA bytes to ARGB8888 pixels in the machine's byte order on a little-endian machine (bytes
// B, G, R, A): red and blue swap places. `in` and `out` may be the same run.
void swapRedAndBlue(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels);

// True when every pixel of the RGBA run has alpha 255 (false for an empty run).
bool allOpaque(const std::uint8_t* rgba, std::size_t pixels);

// Writes the 4-byte entry `colours[indices[i]]` for each index: RGBA bytes from a palette.
void lookUpColours(const std::uint8_t* indices, const std::uint8_t (*colours)[4], std::uint8_t* out,
                   std::size_t pixels);

}  // namespace engine::pixel_rows
