/*
 * Pure functions that map linear progress to eased progress, both running from 0 to 1, though the
 * back and elastic curves leave that range in between. EaseAction calls them only for progress
 * strictly between the ends.
 */
#include <cmath>
#include <numbers>

#include "engine/action/Easing.h"

namespace engine::easing {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
// The in-out back curve overshoots as much on each half as the one-sided curves do on theirs.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kElasticPeriod = 0.3;
}  // namespace

double in(double t, double rate) {
    return std::pow(t, rate);
}

// Rate 0 is answered directly, since 1 / rate would divide by zero.
double out(double t, double rate) {
    return rate == 0 ? 1 : std::pow(t, 1 / rate);
}

// Two half-size curves that meet at 0.5: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
double inOut(double t, double rate) {
    t *= 2;
    if (t < 1)
        return 0.5 * std::pow(t, rate);
    return 1 - 0.5 * std::pow(2 - t, rate);
}

double sineIn(double t) {
    return 1 - std::cos(t * kPi / 2);
}

double sineOut(double t) {
    return std::sin(t * kPi / 2);
}

double sineInOut(double t) {
    return -0.5 * (std::cos(kPi * t) - 1);
}

double quadIn(double t) {
    return t * t;
}

double quadOut(double t) {
    return -t * (t - 2);
}

// Negative while t is below s / (s + 1), about 0.63; t = 0.5 gives about -0.088.
double backIn(double t) {
    const double s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

// backIn turned half a turn: 1 - backIn(1 - t).
double backOut(double t) {
    const double s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

double backInOut(double t) {
    const double s = kBackInOutOvershoot;
    t *= 2;
    if (t < 1)
        return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

double elasticOut(double t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // A quarter period puts the sine at -1 for t = 0, so the curve leaves from 0.
    const double shift = kElasticPeriod / 4;
    return std::pow(2, -10 * t) * std::sin((t - shift) * 2 * kPi / kElasticPeriod) + 1;
}

double bounceOut(double t) {
    // Four parabolic arcs, each lower than the one before, touching 1 at their ends.
    constexpr double k = 7.5625;
    if (t < 1 / 2.75)
        return k * t * t;
    if (t < 2 / 2.75) {
        // Centres the arc: its ends lie 0.5 / 2.75 away, where k * t * t is 0.25 and the sum is 1.
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

}  // namespace engine::easing
