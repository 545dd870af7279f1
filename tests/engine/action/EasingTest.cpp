// The easing curves at known points, and an eased action following its curve.
#include <cmath>
#include <numbers>
#include <vector>

#include "ActionTestSupport.h"

using namespace engine;
using action_test::ActionTest;

namespace {

// The curve is a plain function pointer: the easing functions fit as they are, and a curve that
// needs a rate is wrapped in a lambda without captures, which converts.
struct CurvePoint {
    const char* name;
    double (*curve)(double);
    double t;
    double expected;
};

// Sine and cosine of 45 degrees, the half-way point of the sine curves. It has to stay above
// kPoints, because globals in one file are initialised in order and the table reads it.
const double kSqrtHalf = std::sqrt(0.5);

// Expected values are worked out from the formulas, not by calling the code. With rate 2, inOut at
// 0.25 is (2 * 0.25)^2 / 2 = 0.125; backOut at 0.7 uses 0.7 - 1 = -0.3, squared 0.09, and gives
// about 1.080.
const CurvePoint kPoints[] = {
    {"in rate 2", [](double t) { return easing::in(t, 2); }, 0.5, 0.25},
    {"out rate 2", [](double t) { return easing::out(t, 2); }, 0.25, 0.5},
    {"inOut rate 2, first half", [](double t) { return easing::inOut(t, 2); }, 0.25, 0.125},
    {"inOut rate 2, second half", [](double t) { return easing::inOut(t, 2); }, 0.75, 0.875},
    {"sineIn", easing::sineIn, 0.5, 1 - kSqrtHalf},
    {"sineOut", easing::sineOut, 0.5, kSqrtHalf},
    {"sineInOut", easing::sineInOut, 0.25, (1 - kSqrtHalf) / 2},
    {"quadIn", easing::quadIn, 0.5, 0.25},
    {"quadOut", easing::quadOut, 0.5, 0.75},
    // Back: s = 1.70158, about 10% beyond at the peak.
    {"backIn dips below 0", easing::backIn, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
    {"backOut above 1", easing::backOut, 0.7, 1 + 0.09 * (2.70158 * -0.3 + 1.70158)},
    {"backInOut middle", easing::backInOut, 0.5, 0.5},
    // 2^-5 * sin(150 degrees) + 1
    {"elasticOut", easing::elasticOut, 0.5, 1 + 0.5 / 32},
    {"bounceOut first landing", easing::bounceOut, 1 / 2.75, 1},
    {"bounceOut second arc", easing::bounceOut, 0.5, 0.765625},
};

// A curve missing from this list is not checked at its ends.
double (*const kAllCurves[])(double) = {
    [](double t) { return easing::in(t, 3); },
    [](double t) { return easing::out(t, 3); },
    [](double t) { return easing::inOut(t, 3); },
    easing::sineIn,
    easing::sineOut,
    easing::sineInOut,
    easing::quadIn,
    easing::quadOut,
    easing::backIn,
    easing::backOut,
    easing::backInOut,
    easing::elasticOut,
    easing::bounceOut,
};

}  // namespace

TEST(EasingCurveTest, KnownPoints) {
    for (const auto& p : kPoints) {
        EXPECT_NEAR(p.curve(p.t), p.expected, 1e-9) << p.name;
    }
}

TEST(EasingCurveTest, EveryCurveRunsFromZeroToOne) {
    for (auto curve : kAllCurves) {
        EXPECT_NEAR(curve(0), 0, 1e-12);
        EXPECT_NEAR(curve(1), 1, 1e-12);
    }
}

TEST(EasingCurveTest, BackOutPeaksAboutTenPercentBeyondAndComesBack) {
    double peak = 0, peakAt = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        if (easing::backOut(t) > peak) {
            peak = easing::backOut(t);
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.1, 0.005);
    EXPECT_NEAR(peakAt, 0.58, 0.02);
    EXPECT_GT(easing::backOut(0.7), 1.05);
    EXPECT_GT(easing::backOut(0.95), 1.0);
}

using EaseActionTest = ActionTest;

TEST_F(EaseActionTest, BackOutMoveOvershootsThenLandsOnTheTarget) {
    node->runAction(EaseBackOut::create(MoveTo::create(1.0, {100, 0})));
    step(42);  // t = 0.7
    EXPECT_NEAR(node->getPosition().x, 100 * easing::backOut(42 / 60.0), 1e-3);
    EXPECT_GT(node->getPosition().x, 105);
    // 42 + 18 = 60 frames is the full second; the end is compared exactly, without a tolerance.
    step(18);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(EaseActionTest, EasedSpawnPassesTheOvershootToItsLongestChildren) {
    node->setScale(0.5f);
    node->runAction(EaseBackOut::create(
        Spawn::create({MoveTo::create(1.0, {100, 0}), ScaleTo::create(1.0, 1.0f)})));
    // 35 / 60 = 0.583 lies next to the peak at 0.58: x is near 110 and the scale near 0.5 + 0.5 *
    // 1.1 = 1.05.
    step(35);
    EXPECT_GT(node->getPosition().x, 100);
    EXPECT_GT(node->getScale(), 1.0f);
    step(25);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getScale(), 1.0f);
}

TEST_F(EaseActionTest, EasedSequenceStillRunsEveryCallBackOnce) {
    std::vector<int> fired;
    // Back-in first dips below 0, so the eased progress crosses the sequence's start again on its
    // way up; the first call-back must not fire twice for that. The 40 frames run beyond the 30 of
    // 0.5 s.
    node->runAction(EaseBackIn::create(Sequence::create(
        {recordFrame(&fired), MoveTo::create(0.5, {10, 0}), recordFrame(&fired)})));
    step(40);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}
