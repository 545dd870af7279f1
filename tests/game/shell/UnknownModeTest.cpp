// A fourth mode that the shell has never heard of: the pause dialog and the application serve
// it through ModeScreen alone, as they serve the three modes.
#include <gtest/gtest.h>

#include "GameApp.h"
#include "GameHarness.h"
#include "NoCoinsLayout.h"
#include "PauseLayer.h"
#include "engine/runtime/Runtime.h"
#include "screens/ModeScreen.h"

namespace {

using engine::Runtime;

// Counts what the shell asks of it; it never replaces the scene.
class FakeMode : public engine::Layer, public ModeScreen {
  public:
    void restartFromPause() override { ++restarts; }
    bool usesTapSetting() const override { return tapSetting; }
    void onEnterBackground() override { ++backgrounds; }

    bool tapSetting = false;
    int restarts = 0;
    int backgrounds = 0;
};

// A new scene whose children are `children`, in order.
engine::RefPtr<engine::Scene> sceneOf(
    std::initializer_list<engine::RefPtr<engine::Node>> children) {
    auto scene = engine::Scene::create();
    for (const auto& child : children)
        scene->addChild(child);
    return scene;
}

TEST(UnknownModeTest, ThePauseDialogAsksTheModeAboutTheTapSwitchAndLetsItRestart) {
    for (bool tapSetting : {false, true}) {
        SCOPED_TRACE(tapSetting ? "uses the tap setting" : "ignores the tap setting");
        testing_support::GameHarness h;
        auto mode = engine::makeRef<FakeMode>();
        mode->tapSetting = tapSetting;
        Runtime::instance().runWithScene(sceneOf({mode}));
        h.stepFrames(1);
        engine::RefPtr<PauseLayer> pause = PauseLayer::getLayer();
        mode->addChild(pause, 100);
        h.stepFrames(20);
        EXPECT_EQ(pause->getNodes()->getChildByTag(PauseLayer::kTapTag)->isVisible(), tapSetting);

        auto answerRestart = [&](bool confirm) {
            h.tap(h.centreOf(pause->getNodes()->getChildByTag(PauseLayer::kRestartTag)));
            auto confirms = h.findAll<NoCoinsLayout>();
            ASSERT_EQ(confirms.size(), 1u);
            h.tap(h.centreOf(confirm ? confirms[0]->getConfirmButton()
                                     : confirms[0]->getCancelButton()));
        };
        answerRestart(false);
        EXPECT_EQ(mode->restarts, 0);
        answerRestart(true);
        EXPECT_EQ(mode->restarts, 1);
        EXPECT_EQ(Runtime::instance().getPendingScene(), nullptr);  // the mode's own business
    }
}

TEST(UnknownModeTest, GoingToTheBackgroundTellsTheModeThatIsTheScreensFirstChild) {
    testing_support::GameHarness h;
    GameApp app;
    ASSERT_TRUE(h.launch(app));
    auto onShow = engine::makeRef<FakeMode>();
    Runtime::instance().replaceScene(sceneOf({onShow}));
    h.stepFrames(1);
    h.enterBackground();
    EXPECT_EQ(onShow->backgrounds, 1);
    h.enterForeground();

    // Beneath another screen it is not the mode on show: nobody tells it.
    auto beneath = engine::makeRef<FakeMode>();
    Runtime::instance().replaceScene(sceneOf({engine::Layer::create(), beneath}));
    h.stepFrames(1);
    h.enterBackground();
    EXPECT_EQ(beneath->backgrounds, 0);
    h.enterForeground();
}

}  // namespace
