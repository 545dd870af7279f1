#include "render/PixelRows.h"

#include <cstring>

namespace engine::pixel_rows {
namespace {

// Four 32-bit lanes; GCC and Clang lower it to the target's 128-bit registers.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = 4;

Lanes load(const std::uint8_t* at) {
    Lanes v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void store(std::uint8_t* at, Lanes v) {
    std::memcpy(at, &v, sizeof v);
}

// Red and blue of RGBA pixels read as little-endian words: bits 0-7 and 16-23.
template <typename Word>
Word swapped(Word v) {
    return (v & 0xFF00FF00u) | ((v & 0x000000FFu) << 16) | ((v >> 16) & 0x000000FFu);
}

// The alpha byte of an RGBA pixel read as a word in the machine's order.
std::uint32_t alphaMask() {
    const std::uint8_t bytes[4] = {0, 0, 0, 0xFF};
    std::uint32_t mask;
    std::memcpy(&mask, bytes, sizeof mask);
    return mask;
}

}  // namespace

void swapRedAndBlue(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
    std::size_t i = 0;
    for (; i + kLanes <= pixels; i += kLanes)
        store(out + i * 4, swapped(load(in + i * 4)));
    for (; i < pixels; ++i) {
        std::uint32_t v;
        std::memcpy(&v, in + i * 4, 4);
        v = swapped(v);
        std::memcpy(out + i * 4, &v, 4);
    }
}

bool allOpaque(const std::uint8_t* rgba, std::size_t pixels) {
    if (pixels == 0)
        return false;
    const std::uint32_t mask = alphaMask();
    std::size_t i = 0;
    // Sixteen pixels a step: the alpha bytes of all of them, ANDed, are 255 only if each is.
    for (; i + 4 * kLanes <= pixels; i += 4 * kLanes) {
        const Lanes all = load(rgba + i * 4) & load(rgba + i * 4 + 16) & load(rgba + i * 4 + 32) &
                          load(rgba + i * 4 + 48);
        const Lanes missing = (all & mask) ^ mask;
        if ((missing[0] | missing[1] | missing[2] | missing[3]) != 0)
            return false;
    }
    for (; i < pixels; ++i) {
        if (rgba[i * 4 + 3] != 0xFF)
            return false;
    }
    return true;
}

void lookUpColours(const std::uint8_t* indices, const std::uint8_t (*colours)[4], std::uint8_t* out,
                   std::size_t pixels) {
    // Each 4-byte copy is one load and one store; four a step halve the loop's own count.
    std::size_t i = 0;
    for (; i + kLanes <= pixels; i += kLanes) {
        std::memcpy(out + i * 4, colours[indices[i]], 4);
        std::memcpy(out + i * 4 + 4, colours[indices[i + 1]], 4);
        std::memcpy(out + i * 4 + 8, colours[indices[i + 2]], 4);
        std::memcpy(out + i * 4 + 12, colours[indices[i + 3]], 4);
    }
    for (; i < pixels; ++i)
        std::memcpy(out + i * 4, colours[indices[i]], 4);
}

}  // namespace engine::pixel_rows
