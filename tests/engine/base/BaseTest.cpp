/*
 * Checks the engine's small building blocks: reference counting, affine transforms, the log, the
 * replaceable system calls and loosely typed values. The log and the system overrides are global,
 * so the tests that touch them clear or restore that state themselves.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/System.h"
#include "engine/base/Value.h"

using namespace engine;

namespace {
// Keeps its count in an int outside the object, because a deleted object can no longer be asked
// whether it lives.
struct Counted : Ref {
    explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
};
}  // namespace

TEST(RefPtrTest, ObjectLivesWhileAnyPointerHoldsIt) {
    int alive = 0;
    RefPtr<Counted> a = makeRef<Counted>(&alive);
    EXPECT_EQ(a->referenceCount(), 1);
    {
        RefPtr<Counted> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        // Dropping the first pointer leaves the count at 1 through `b`, so the object dies only at
        // the end of the inner block.
        a.reset();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(GeometryTest, TransformsComposeAndInvert) {
    AffineTransform move{1, 0, 0, 1, 10, 5};
    AffineTransform scale{2, 0, 0, 2, 0, 0};
    // Scale first, then move.
    Vec2 p = move.after(scale).apply({1, 1});
    // (1, 1) is scaled to (2, 2) and then moved to (12, 7). The other order would give (22, 12).
    EXPECT_EQ(p, Vec2(12, 7));
    Vec2 back = move.after(scale).inverted().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    Rect box = AffineTransform{0, 1, -1, 0, 0, 0}.applyToRect({0, 0, 4, 2});  // 90 degrees
    // The turn maps (x, y) to (-y, x), so x runs from -2 to 0 and y from 0 to 4; width and height
    // change places.
    EXPECT_EQ(box, Rect(-2, 0, 2, 4));
}

TEST(LogTest, OnceKeysAndAssertionsAreCaptured) {
    clearLogRecords();
    setLogEcho(false);
    logOnce(LogLevel::Warning, "missing:a.png", "cannot load a.png");
    logOnce(LogLevel::Warning, "missing:a.png", "cannot load a.png");
    assertionFailed("Classes/PauseLayer", "member \"nodes\" is missing");
    // Echo goes back on before the ASSERTs, which would leave the test early on failure and keep
    // it off for later tests.
    setLogEcho(true);
    // Three calls give two records: the repeated key is dropped, while the failed assertion enters
    // the log as well as its own list.
    ASSERT_EQ(logRecords().size(), 2u);
    EXPECT_EQ(logRecords()[0].text, "cannot load a.png");
    ASSERT_EQ(assertionRecords().size(), 1u);
    EXPECT_EQ(assertionRecords()[0], "Classes/PauseLayer: member \"nodes\" is missing");
}

TEST(SystemSeamTest, ScriptedValuesReplaceTheSystemUntilReset) {
    int next = 7;
    sys::Overrides o;
    // The lambda refers to the local `next`, so the override must be gone before this test
    // returns; reset() below sees to that.
    o.rand = [&] { return next++; };
    o.time = [] { return std::time_t{1000}; };
    sys::install(o);
    EXPECT_EQ(sys::rand(), 7);
    EXPECT_EQ(sys::rand(), 8);
    std::time_t out = 0;
    // As with the C function, the time is both returned and stored through the pointer.
    EXPECT_EQ(sys::time(&out), 1000);
    EXPECT_EQ(out, 1000);
    sys::reset();
    EXPECT_NE(sys::time(nullptr), 1000);
    int r = sys::rand();
    EXPECT_GE(r, 0);
}

TEST(ValueTest, LenientConversions) {
    Value dict(ValueMap{{"n", Value(3)}, {"s", Value("2.5")}, {"b", Value("YES")}});
    EXPECT_EQ(dict["n"].asInt(), 3);
    EXPECT_DOUBLE_EQ(dict["s"].asDouble(), 2.5);
    EXPECT_TRUE(dict["b"].asBool());
    EXPECT_TRUE(dict["missing"].isNull());
    // The argument is the fallback for a value that has no number to give.
    EXPECT_EQ(dict["missing"].asInt(-1), -1);
    EXPECT_TRUE(Value(5).asArray().empty());
}

TEST(ValueTest, RealsOutsideTheIntegerRangeClampToItsEnds) {
    // Casting a double that does not fit into an integer is undefined in C++, so the range has to
    // be checked before the conversion.
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(-1e300).asInt(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).asInt(),
              std::numeric_limits<std::int64_t>::max());
    // NaN lies at neither end of the range, so the caller's fallback is returned.
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).asInt(7), 7);
    // The fraction is cut off towards zero; rounding down would give -3.
    EXPECT_EQ(Value(-2.9).asInt(), -2);
}
