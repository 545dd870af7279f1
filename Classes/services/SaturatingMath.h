#pragma once
// Sums of numbers that came from the key-value store. A damaged or foreign store can hold any
// int (2147483647 included), so a score, a stage index or a count read from it may not leave
// room for the game's next addition: these stop at the ends of int instead of overflowing.
#include <climits>
#include <cstdint>

constexpr int saturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

constexpr int saturatingSubtract(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return difference > INT_MAX   ? INT_MAX
           : difference < INT_MIN ? INT_MIN
                                  : static_cast<int>(difference);
}
