// How a classic stage ends on screen: the continue offer names the stage's target and the score
// reached, and the banner of a target reached during play is not the stage-end picture.
#include <gtest/gtest.h>

#include <string>

#include "ClassicSceneSupport.h"
#include "classic/StageRules.h"
#include "engine/render/FrameCatalog.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::storeRun;

TEST(ClassicEndings, TheContinueOfferNamesTheTargetAndTheScoreReached) {
    ClassicScene t;
    storeRun({"10", "0101010101"}, 3, 100);  // twelve stars left, far from the target
    GameScene* scene = t.start(true);
    ASSERT_NE(scene, nullptr);
    t.h().stepSeconds(9);
    ASSERT_TRUE(t.h().find("layerContinue")->isVisible());
    const int target = getStageTarget(3);
    ASSERT_LT(scene->getScore(), target);
    EXPECT_EQ(t.h().labelText(GameScene::kContinueTargetName),
              "Target " + std::to_string(target) + ", scored " + std::to_string(scene->getScore()));
}

TEST(ClassicEndings, TheTargetBannerIsItsOwnPicture) {
    ClassicScene t;
    ASSERT_NE(t.start(false), nullptr);
    auto* reached = dynamic_cast<engine::Sprite*>(t.h().find("bannerTarget"));
    auto* passed = dynamic_cast<engine::Sprite*>(t.h().find("bannerWin"));
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(passed, nullptr);
    const auto& frames = engine::FrameCatalog::instance();
    ASSERT_NE(frames.frame("text/Target-reached.png"), nullptr);
    EXPECT_EQ(reached->getSpriteFrame(), frames.frame("text/Target-reached.png"));
    EXPECT_NE(reached->getSpriteFrame(), passed->getSpriteFrame());
}

}  // namespace
