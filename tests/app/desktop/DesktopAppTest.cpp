// The desktop program's application: GameApp's start-up, then the screen asked for.
#include <gtest/gtest.h>

#include "DemoScreen.h"
#include "DesktopApp.h"
#include "GameHarness.h"
#include "MainScene.h"
#include "engine/runtime/Runtime.h"
#include "screens/ModeScreen.h"

namespace {

// Each start value gets its own harness and app, so nothing carries over from one to the next. The
// mode starts may end in either of two screens, and the test accepts both.
TEST(DesktopAppTest, StartsOnTheMenuAndKeepsItForAModeThisBuildLacks) {
    for (desktop::StartScene start : {desktop::StartScene::Menu, desktop::StartScene::Classic,
                                      desktop::StartScene::Lines, desktop::StartScene::Block}) {
        SCOPED_TRACE(static_cast<int>(start));
        testing_support::GameHarness h;
        DesktopApp app(start);
        ASSERT_TRUE(h.launch(app));
        h.stepFrames(1);
        engine::Scene* scene = engine::Runtime::instance().getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_GT(scene->getChildrenCount(), 0u);
        // The count is asserted first because front() on an empty list is undefined.
        engine::Node* first = scene->getChildren().front().get();
        // For a mode start the two tests must agree: the menu with no mode screen passes, and so
        // does a mode screen without the menu; both or neither fails.
        if (start == desktop::StartScene::Menu)
            EXPECT_NE(dynamic_cast<MainScene*>(first), nullptr);
        else
            EXPECT_EQ(dynamic_cast<MainScene*>(first) != nullptr, ModeScreen::of(first) == nullptr);
    }
}

// Counting both kinds shows that the demo replaces the menu.
TEST(DesktopAppTest, DemoStartsTheEngineDemoScreenWithoutTheMenu) {
    testing_support::GameHarness h;
    DesktopApp app(desktop::StartScene::Demo);
    ASSERT_TRUE(h.launch(app));
    h.stepFrames(1);
    EXPECT_EQ(h.findAll<MainScene>().size(), 0u);
    EXPECT_EQ(h.findAll<demo::DemoScreen>().size(), 1u);
}

}  // namespace
