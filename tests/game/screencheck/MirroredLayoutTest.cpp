// The right-to-left layouts (Resources/rtl/, found first for Arabic) mirror the modes' top bars
// and the pause dialog's music and sound switches: a control that sits at x in a left-to-right
// language sits at 320 - x in Arabic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game1010/Game1010Layer.h"
#include "Game5/Game5Data.h"
#include "Game5/PlayScene.h"
#include "GameHarness.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
#include "PauseLayer.h"
#include "engine/runtime/Runtime.h"

namespace {

struct Screen {
    const char* what;
    std::function<engine::RefPtr<engine::Scene>()> scene;
    std::vector<std::string> mirrored;  // node names
};

// The centre of every named node, in design units, for one language.
std::vector<float> centres(const Screen& screen, const std::string& language, bool pause) {
    testing_support::GameHarness h({.language = language});
    HowToPlayLayer::setShown(HowToPlayLayer::Page::Classic, true);
    HowToPlayLayer::setShown(HowToPlayLayer::Page::Block, true);
    Game5Data::getInstance()->setIsFirstPlay(false);
    engine::Runtime::instance().runWithScene(screen.scene());
    h.stepSeconds(3.5);
    if (pause) {
        EXPECT_TRUE(h.tap("btnPause"));
        h.stepSeconds(0.5);
    }
    std::vector<float> xs;
    for (const std::string& name : screen.mirrored) {
        engine::Node* node = h.find(name);
        EXPECT_NE(node, nullptr) << name;
        xs.push_back(node ? h.centreOf(node).x : -1);
    }
    return xs;
}

TEST(MirroredLayout, TopBarsAndSwitchesAreMirroredInArabic) {
    const Screen screens[] = {
        {"classic",
         [] { return GameScene::scene(false); },
         {"btnPause", "lbStageLabel", "lblStage", "lbTargetLabel", "lblTarget", "lbHighScoreLabel",
          "lblHighScore"}},
        {"lines",
         [] { return PlayScene::scene(true); },
         {"btnPause", "lbLevelLabel", "lbLevel", "lbScoreLabel", "lbScore", "lbHighScoreLabel",
          "lbHighScore"}},
        {"block",
         [] { return Game1010Layer::scene(); },
         {"btnPause", "lbHighScoreCaption", "lbHighScore"}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.what);
        const std::vector<float> en = centres(s, "en", false);
        const std::vector<float> ar = centres(s, "ar", false);
        for (std::size_t i = 0; i < en.size(); ++i)
            EXPECT_NEAR(ar[i], 320 - en[i], 1.0) << s.mirrored[i];
    }
    const Screen pause{"pause", [] { return PlayScene::scene(true); }, {"btnMusic", "btnSound"}};
    const std::vector<float> en = centres(pause, "en", true);
    const std::vector<float> ar = centres(pause, "ar", true);
    EXPECT_LT(en[0], en[1]);  // music first in reading order: on the left, and on the right in
    EXPECT_GT(ar[0], ar[1]);  // Arabic
    EXPECT_NEAR(ar[0], 320 - en[0], 1.0);
}

}  // namespace
