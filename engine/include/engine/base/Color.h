/*
 * Holds small colour values whose channels all default to full, so an untouched colour is opaque
 * white.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static const Color3B White;
    static const Color3B Black;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Components in 0..1, as particle descriptions give them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// Defined after the struct because Color3B is incomplete inside its own body; inline lets many
// sources include it.
inline constexpr Color3B Color3B::White{255, 255, 255};
inline constexpr Color3B Color3B::Black{0, 0, 0};

}  // namespace engine
