/*
 * Computes stage targets from a table continued by a straight line, and points from squares;
 * nothing is stored between calls.
 */
#include "classic/StageRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

int getStageTarget(int stage) {
    static constexpr std::array<int, 9> kFirstTargets = {1000,  3000,  6000,  8000, 10000,
                                                         13000, 15000, 17000, 20000};
    if (stage < 0)
        stage = 0;
    if (stage < static_cast<int>(kFirstTargets.size()))
        return kFirstTargets[stage];
    // Worked out in 64 bits so that the cap is applied before narrowing; it takes effect from
    // stage 536874 on.
    const std::int64_t target = 4000LL * stage - 12000;
    return static_cast<int>(std::min<std::int64_t>(target, std::numeric_limits<int>::max()));
}

int stageBonus(int leftStars) {
    const std::int64_t left = leftStars;
    // 9 stars left give 2000 - 1620 = 380; from 10 on the bonus is 0.
    return static_cast<int>(std::max<std::int64_t>(0, 2000 - 20 * left * left));
}

int groupScore(int stars) {
    return 5 * stars * stars;
}
