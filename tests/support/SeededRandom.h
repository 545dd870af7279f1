#pragma once
// The seeded number sequences that the replays and scripted games draw from, the same on every
// machine and independent of the C library. Each recorded end state was made with one of them,
// so a sequence here never changes: a new need gets a new sequence, not an edit.
#include <cstdint>

namespace testing_support {

// A linear congruential sequence with the C standard's example constants; next() gives the low
// 31 bits of the new state, as rand() would.
struct Lcg31 {
    std::uint32_t state;
    std::uint32_t step() { return state = state * 1103515245u + 12345u; }
    int next() { return static_cast<int>(step() & 0x7fffffff); }
};

// A full 32-bit linear congruential sequence (multiplier 1664525, increment 1013904223), for
// stand-ins of arc4random.
struct Lcg32 {
    std::uint32_t state;
    std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
};

// Marsaglia's xorshift32 (shifts 13, 17, 5); the state must not be 0.
struct XorShift32 {
    std::uint32_t state = 2463534242u;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

}  // namespace testing_support
