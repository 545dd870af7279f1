// A mode's opening frame warmed in the spare time before it (its pictures' device copies and
// the stretched copies it keeps made ahead) is the frame drawn without warming, and so are the
// frames after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MainScene.h"
#include "ModeScenes.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SpareTime.h"
#include "sdl/SdlRenderer.h"

namespace {

using engine::Runtime;

struct ModeCase {
    const char* name;
    std::function<engine::RefPtr<engine::Scene>()> scene;
};

struct Opening {
    std::vector<engine::Image> frames;  // the opening frame and the five after it
    std::uint64_t madeAhead = 0;        // stretched copies made to be kept before it
};

// The menu shows for half a second; then the mode is set to run, the headless loop's spare time
// passes, warming or not, and the mode's first frames are drawn.
Opening openMode(const ModeCase& mode, bool warming) {
    testing_support::GameHarness h({.screen = {360, 640}, .render = true});
    int draw = 0;
    engine::sys::install(
        {.rand = [&draw] { return (draw++ * 7919) % 32768; },
         .arc4random = [&draw] { return static_cast<std::uint32_t>(draw++ * 104729); }});
    Runtime::instance().runWithScene(MainScene::scene());
    h.stepFrames(30);
    auto& renderer = dynamic_cast<engine::SdlRenderer&>(h.platform().renderer());
    Runtime::instance().replaceScene(mode.scene());
    if (!warming)
        Runtime::instance().spareTime().remove(Runtime::kWarmingWork);
    const std::uint64_t made = renderer.stretchedCopiesMade();
    Runtime::instance().spareTime().runSteps(engine::SpareTime::kHeadlessStepsBetweenFrames);
    Opening opened;
    opened.madeAhead = renderer.stretchedCopiesMade() - made;
    for (int i = 0; i < 6; ++i) {
        h.stepFrames(1);
        opened.frames.push_back(h.readImage());
    }
    return opened;
}

class WarmedOpeningTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(WarmedOpeningTest, DrawsTheFramesDrawnWithoutWarming) {
    const Opening without = openMode(GetParam(), false);
    const Opening with = openMode(GetParam(), true);
    EXPECT_EQ(without.madeAhead, 0u);
    EXPECT_GT(with.madeAhead, 0u) << "a kept stretched copy is made ahead";
    ASSERT_EQ(with.frames.size(), without.frames.size());
    for (std::size_t i = 0; i < with.frames.size(); ++i)
        EXPECT_TRUE(with.frames[i].rgba == without.frames[i].rgba) << "frame " << i << " differs";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WarmedOpeningTest,
    ::testing::Values(ModeCase{"classic", [] { return modes::classicScene(true); }},
                      ModeCase{"block", [] { return modes::blockScene(); }},
                      ModeCase{"lines", [] { return modes::linesScene(false); }}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
