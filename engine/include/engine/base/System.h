#pragma once
// The one seam to the C library's random numbers and clock. By default every call goes to the
// system functions; a test installs scripted values with SystemSeam::install.
#include <cstdint>
#include <ctime>
#include <functional>

namespace engine::sys {

int rand();  // 0 .. 2^31-1 (glibc's RAND_MAX)
void srand(unsigned int seed);
std::uint32_t arc4random();
std::time_t time(std::time_t* out);

struct Overrides {
    std::function<int()> rand;
    std::function<void(unsigned int)> srand;
    std::function<std::uint32_t()> arc4random;
    std::function<std::time_t()> time;
};

// Replaces the functions that are set in `o`; the others keep calling the system.
void install(Overrides o);
// Back to the system functions.
void reset();

}  // namespace engine::sys
