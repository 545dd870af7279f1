/*
 * Drives the shared Runtime by hand, one frame at a time, to check scene changes, stopping the
 * loop, the mapping between screen pixels and design units, and start-up. Scenes and input are
 * queued and take effect in the next frame, so the tests step before they look. Runtime is reset
 * around each fixture test, because the design, the screen size and the running scene would
 * otherwise carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "headless/HeadlessPlatform.h"

using namespace engine;

namespace {

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override { Runtime::instance().reset(); }
    void TearDown() override { Runtime::instance().reset(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Runtime::instance().frame(1.0f / 60);
    }
};

// Records its own enter and exit, and its destruction.
struct TracingScene : Scene {
    TracingScene(std::string n, std::vector<std::string>* log) : name(std::move(n)), events(log) {}
    // Logging from the destructor shows when the last reference goes, so the log must outlive the
    // scene.
    ~TracingScene() override { events->push_back(name + " released"); }
    void onEnter() override {
        Scene::onEnter();
        events->push_back(name + " enter");
    }
    void onExit() override {
        Scene::onExit();
        events->push_back(name + " exit");
    }
    std::string name;
    std::vector<std::string>* events;
};

}  // namespace

TEST_F(RuntimeTest, ReplacedSceneEntersNextFrameAndOldOneExitsAndIsReleased) {
    std::vector<std::string> events;
    auto& rt = Runtime::instance();
    rt.runWithScene(makeRef<TracingScene>("a", &events));
    EXPECT_TRUE(events.empty()) << "a scene is entered at the next frame, not at once";
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"a enter"}));

    rt.replaceScene(makeRef<TracingScene>("b", &events));
    EXPECT_EQ(std::string(rt.getRunningScene()->kindName()), "scene");
    // Still just "a enter": the replacement is pending and neither scene has been told.
    EXPECT_EQ(events.size(), 1u);
    step();
    // The old scene is fully gone before the new one enters, so the two are never active together.
    EXPECT_EQ(events, (std::vector<std::string>{"a enter", "a exit", "a released", "b enter"}));
    // Waiting for TearDown would be too late: `events` is a local and is destroyed before it runs,
    // while the destructor of "b" still writes to it.
    rt.reset();  // the scenes log into `events`, which ends with this test
    EXPECT_EQ(events.back(), "b released");
}

TEST_F(RuntimeTest, StoppedLoopRunsNoFramesNoTimersNoActions) {
    auto& rt = Runtime::instance();
    auto scene = Scene::create();
    rt.runWithScene(scene);
    int ticks = 0;
    // An interval of 0 ticks once per frame, including the frame in which the scene enters, so
    // ticks counts the frames that ran.
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    step();
    rt.stopAnimation();
    step(10);
    EXPECT_EQ(ticks, 1);
    rt.startAnimation();
    step(2);
    // One tick before the stop and two after the restart: the ten stopped frames are not made up
    // for.
    EXPECT_EQ(ticks, 3);
}

// The inputs are the screen in pixels and the requested design; visible, scale and offset are the
// expected results.
struct PolicyCase {
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size visible;
    float scale;
    Vec2 offset;
};

// Show-all takes the smaller of the two ratios. For the tall phone 1080/320 = 3.375 beats
// 2340/639.33 = 3.66, so the picture is 2157.75 pixels high and each band is 91.125. For the last
// case min(100/50, 100/100) = 1 leaves 50 spare pixels, 25 on each side.
TEST_F(RuntimeTest, DesignResolutionPolicies) {
    const PolicyCase cases[] = {
        // A tall notched phone shown whole: uniform scale by width, bands above and below.
        {{1080, 2340},
         {320, 639.33337f},
         ResolutionPolicy::ShowAll,
         {320, 639.33337f},
         3.375f,
         {0, (2340 - 639.33337f * 3.375f) / 2}},
        // Fixed width: 320 units across, the height follows the screen.
        {{1080, 1920}, {320, 480}, ResolutionPolicy::FixedWidth, {320, 568.8889f}, 3.375f, {0, 0}},
        // A wide window under show-all: bands left and right.
        {{100, 100}, {50, 100}, ResolutionPolicy::ShowAll, {50, 100}, 1.0f, {25, 0}},
    };
    auto& rt = Runtime::instance();
    for (const auto& c : cases) {
        rt.setFrameSize(c.frame);
        rt.setDesignResolution(c.design.width, c.design.height, c.policy);
        EXPECT_NEAR(rt.getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(rt.getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(rt.getWinSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(rt.pixelsPerUnit(), c.scale, 1e-4);
        EXPECT_NEAR(rt.viewportOffset().x, c.offset.x, 1e-2);
        EXPECT_NEAR(rt.viewportOffset().y, c.offset.y, 1e-2);
        // A pixel maps to design units and back.
        Vec2 d = rt.pixelToDesign({c.frame.width / 2, c.frame.height / 4});
        // A quarter of the height is used because the middle maps to itself when y is flipped and
        // would hide a flip made in one direction only.
        Vec2 p = rt.designToPixel(d);
        EXPECT_NEAR(p.x, c.frame.width / 2, 1e-2);
        EXPECT_NEAR(p.y, c.frame.height / 4, 1e-2);
    }
}

TEST_F(RuntimeTest, BeforeADesignResolutionTheVisibleSizeIsTheScreenInPixels) {
    auto& rt = Runtime::instance();
    rt.setFrameSize({1080, 1920});
    EXPECT_EQ(rt.getVisibleSize(), Size(1080, 1920));
    EXPECT_EQ(rt.getWinSize(), Size(1080, 1920));
    EXPECT_EQ(rt.pixelsPerUnit(), 1);
    // The scale is 1 but y is already flipped: 1920 - 1900 = 20.
    EXPECT_EQ(rt.pixelToDesign({100, 1900}), Vec2(100, 20));
    rt.setFrameSize({720, 1280});  // a new screen before the app has chosen a design
    EXPECT_EQ(rt.getVisibleSize(), Size(720, 1280));

    rt.setDesignResolution(320, 480, ResolutionPolicy::FixedWidth);
    // The width fixes the scale at 720/320 = 2.25, and 1280/2.25 = 568.8889.
    EXPECT_NEAR(rt.getVisibleSize().height, 568.8889f, 1e-3);
    rt.setFrameSize({1080, 1620});  // the design stays; its height follows the new screen
    // 1080/320 = 3.375 and 1620/3.375 = 480.
    EXPECT_EQ(rt.getVisibleSize(), Size(320, 480));
    rt.reset();
    rt.setFrameSize({640, 960});
    EXPECT_EQ(rt.getVisibleSize(), Size(640, 960)) << "a reset forgets the design";
}

TEST_F(RuntimeTest, StartUpReadsTheScreenInPixelsAndSetsTheDesign) {
    struct StartUp : Application {
        bool onLaunched() override {
            // Has to be read before the design is set, since from then on the visible size is in
            // design units.
            seenAtStart = Runtime::instance().getVisibleSize();
            Runtime::instance().setDesignResolution(320, 480, ResolutionPolicy::FixedWidth);
            return true;
        }
        Size seenAtStart;
    } app;
    HeadlessPlatform platform(720, 1280);
    ASSERT_TRUE(platform.launchApp(app));
    EXPECT_EQ(app.seenAtStart, Size(720, 1280));
    EXPECT_NEAR(Runtime::instance().getVisibleSize().height, 568.8889f, 1e-3);
}

TEST(HarnessStartTest, CanLeaveTheDesignToTheAppsStartUp) {
    {
        // The inner block ends this harness before the next one starts; both work on the same
        // Runtime.
        testing_support::Harness h({.screen = {720, 1280}, .applyDesign = false});
        EXPECT_EQ(Runtime::instance().getVisibleSize(), Size(720, 1280));
    }
    testing_support::Harness h({.screen = {720, 1280}});
    EXPECT_NEAR(Runtime::instance().getVisibleSize().height, 568.8889f, 1e-3);
}

TEST_F(RuntimeTest, TouchPixelsArriveInDesignUnitsWithYUp) {
    auto& rt = Runtime::instance();
    rt.setFrameSize({640, 960});
    rt.setDesignResolution(320, 480, ResolutionPolicy::ShowAll);
    auto scene = Scene::create();
    rt.runWithScene(scene);
    step();
    // A value no touch here can produce, so a touch that never arrives fails the check below.
    Vec2 seen{-1, -1};
    auto l = TouchListener::create();
    l->onBegan = [&](Touch& t) {
        seen = t.getLocation();
        return true;
    };
    rt.events().addTouchListener(l.get(), 1);
    rt.queueInput({InputEvent::Kind::TouchBegan, 1, {100, 900}});
    step();
    // The scale is 640/320 = 2, so x is 100/2 = 50 and y, counted from the bottom, is (960 -
    // 900)/2 = 30.
    EXPECT_EQ(seen, Vec2(50, 30));
}
