// Spare-time work runs between frames, never inside one, in the number of steps the loop offers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SpareTime.h"
#include "headless/HeadlessPlatform.h"

using namespace engine;

namespace {

constexpr int kGap = SpareTime::kHeadlessStepsBetweenFrames;

// What one step saw: the frame it followed, and whether it ran inside that frame.
struct StepSeen {
    std::uint64_t afterFrame;
    bool insideFrame;
};

class SpareTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::instance().reset();
        platform_ = std::make_unique<HeadlessPlatform>(32, 48);
    }
    void TearDown() override {
        platform_.reset();
        Runtime::instance().reset();
    }
    // A work that always has something to do and records every step.
    void addRecordingWork(const std::string& name = "record") {
        Runtime::instance().spareTime().add(name, [this, name] {
            seen_.push_back(
                {Runtime::instance().frameCount(), Runtime::instance().isInsideFrame()});
            names_.push_back(name);
            return true;
        });
    }
    std::unique_ptr<HeadlessPlatform> platform_;
    std::vector<StepSeen> seen_;
    std::vector<std::string> names_;
};

// Tries to run spare-time work from inside the frame: in an update and while drawing.
struct EagerScene : Scene {
    void update(float) override { stepsFromUpdate += Runtime::instance().spareTime().runSteps(8); }
    void draw(Renderer&, const AffineTransform&, std::uint8_t) override {
        ++draws;
        stepsFromDraw += Runtime::instance().spareTime().runSteps(8);
        stepsFromDraw += Runtime::instance().spareTime().runFor(1.0);
    }
    int draws = 0;
    int stepsFromUpdate = 0;
    int stepsFromDraw = 0;
};

TEST_F(SpareTimeTest, TheHeadlessLoopRunsItsStepsAfterEachFrameAndNeverInsideOne) {
    auto scene = makeRef<EagerScene>();
    scene->scheduleUpdate();
    Runtime::instance().runWithScene(scene);
    addRecordingWork();
    platform_->stepFrames(3);

    ASSERT_EQ(seen_.size(), 3u * kGap);
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        EXPECT_FALSE(seen_[i].insideFrame) << "step " << i;
        EXPECT_EQ(seen_[i].afterFrame, 1 + i / kGap) << "step " << i;
    }
    EXPECT_EQ(scene->draws, 3);
    EXPECT_EQ(scene->stepsFromUpdate, 0);
    EXPECT_EQ(scene->stepsFromDraw, 0);
    EXPECT_FALSE(Runtime::instance().isInsideFrame());
}

TEST_F(SpareTimeTest, ARunOfFramesOffersSpareTimeOnlyBetweenThem) {
    struct NoApp : Application {
        bool onLaunched() override { return true; }
    } app;
    PlatformOptions options;
    options.backend = "headless";
    options.maxFrames = 3;
    HeadlessPlatform counted(options);
    addRecordingWork();
    ASSERT_EQ(counted.run(app), 0);
    // Two gaps: none before the first frame (launch), none after the last.
    ASSERT_EQ(seen_.size(), 2u * kGap);
    EXPECT_EQ(seen_.front().afterFrame, 1u);
    EXPECT_EQ(seen_.back().afterFrame, 2u);
}

TEST_F(SpareTimeTest, WorksTakeTurnsAndOneWithNothingToDoGivesWayAtNoStep) {
    addRecordingWork("a");
    bool idleAsked = false;
    Runtime::instance().spareTime().add("idle", [&] {
        idleAsked = true;
        return false;
    });
    addRecordingWork("b");
    EXPECT_EQ(Runtime::instance().spareTime().runSteps(4), 4);
    EXPECT_EQ(names_, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_TRUE(idleAsked);

    Runtime::instance().spareTime().remove("a");
    Runtime::instance().spareTime().remove("b");
    EXPECT_EQ(Runtime::instance().spareTime().runSteps(4), 0);
    EXPECT_EQ(Runtime::instance().spareTime().runFor(1.0), 0);
}

TEST_F(SpareTimeTest, TimedSpareTimeRunsNoStepLongerThanWhatIsLeft) {
    EXPECT_EQ(Runtime::instance().spareTime().runFor(1.0), 0);  // no work
    int left = 3;
    // Each step takes at least 5 ms.
    Runtime::instance().spareTime().add("slow", [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
        while (std::chrono::steady_clock::now() < until) {
        }
        return left-- > 0;
    });
    EXPECT_EQ(Runtime::instance().spareTime().runFor(0), 0);
    EXPECT_EQ(Runtime::instance().spareTime().runFor(-0.5), 0);
    // Nothing is known of the steps yet: one runs, however little time is left.
    EXPECT_EQ(Runtime::instance().spareTime().runFor(0.001), 1);
    // Now a step is known to take 5 ms: 1 ms holds none.
    EXPECT_EQ(Runtime::instance().spareTime().runFor(0.001), 0);
    // Plenty of time: the remaining two, then the work has nothing left.
    EXPECT_EQ(Runtime::instance().spareTime().runFor(10.0), 2);
}

TEST_F(SpareTimeTest, OneSlowStepKeepsTheWorkOutOfTimedSpareTimeOnlyForAWhile) {
    bool slowOnce = true;
    Runtime::instance().spareTime().add("once slow", [&] {
        // The thread held up once: a step of at least 20 ms, more than a frame leaves.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        while (slowOnce && std::chrono::steady_clock::now() < until) {
        }
        slowOnce = false;
        return true;
    });
    EXPECT_EQ(Runtime::instance().spareTime().runFor(0.001), 1);
    // The frames that follow each leave 5 ms: after a few that held the work back, it steps.
    int offers = 0;
    int steps = 0;
    while (steps == 0 && offers < 100) {
        steps = Runtime::instance().spareTime().runFor(0.005);
        ++offers;
    }
    EXPECT_GT(steps, 0) << "no step in " << offers << " frames";
    EXPECT_GT(offers, 1);
}

TEST_F(SpareTimeTest, AResetForgetsTheWork) {
    addRecordingWork();
    Runtime::instance().reset();
    EXPECT_FALSE(Runtime::instance().spareTime().has("record"));
    EXPECT_EQ(Runtime::instance().spareTime().runSteps(4), 0);
}

}  // namespace
