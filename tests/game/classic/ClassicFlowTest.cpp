// The classic scene through the game harness with its real layout: the fill, taps, the stage's
// end, and what the scene stores, shows and plays.
#include <gtest/gtest.h>

#include "ClassicSceneSupport.h"
#include "engine/base/Log.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::storeRun;

TEST(ClassicScene, LoadsEveryMemberAndFillsTheBoardFrameByFrame) {
    ClassicScene t;
    engine::clearLogRecords();
    GameScene* scene = t.start(false);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(engine::assertionRecords().empty());
    auto* pause = dynamic_cast<engine::PushButton*>(t.h().find("btnPause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isEnabled()) << "disabled during the fill";
    EXPECT_EQ(t.h().labelText("lblStage"), "1");
    EXPECT_EQ(t.h().labelText("lblTarget"), "1000");
    EXPECT_EQ(t.h().labelText("lblNewStageLevel"), "Stage 2");
    EXPECT_EQ(t.h().labelText("lblNewStageTarget"), "Target: 3000");
    EXPECT_EQ(t.h().labelText("lblCoins"), "30");
    EXPECT_EQ(t.h().labelText("lbStageLabel"), "Stage");
    EXPECT_EQ(scene->getFallingColumnCount(0), 0);
    t.h().clearSounds();
    int frame = 1;
    while (scene->getFallingColumnCount(0) == 0 && frame < 20) {
        t.h().stepFrames(1);
        ++frame;
    }
    EXPECT_EQ(frame, 9) << "the first star of each column comes in the ninth frame of the fill";
    EXPECT_EQ(scene->getFallingColumnCount(9), 1);
    while (!pause->isEnabled() && frame < 200) {
        t.h().stepFrames(1);
        ++frame;
    }
    EXPECT_EQ(frame, 9 + 8 * 9) << "the fill ends when column 0's tenth star is made";
    EXPECT_TRUE(classic_tests::store().getBool("saved", false)) << "saved when the fill ends";
    t.settle();
    EXPECT_EQ(scene->board().columnHeights()[0], 10);
    EXPECT_EQ(scene->board().columnHeights()[9], 10);
    // Ten columns land together: one "sounds/tap-<0..3>.mp3" for each frame in which any lands.
    const auto sounds = t.h().playedSounds();
    EXPECT_EQ(sounds.size(), 10u);
    for (const auto& s : sounds)
        EXPECT_EQ(s, "sounds/tap-0.mp3") << "rand() stands at 0";
}

}  // namespace
