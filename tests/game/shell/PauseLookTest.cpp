// How the pause dialog looks over the modes: over a mode without the tap switch its rows of
// buttons close up, one row pitch apart, so no empty row stands where the switch would be (over
// the classic mode they stay as the layout has them); its title is drawn at the screen's
// resolution in every language.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Game1010/Game1010Layer.h"
#include "GameHarness.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
#include "PauseLayer.h"
#include "ShellFlow.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"

namespace {

// The heights of the visible rows of buttons, top first.
std::vector<float> rows(const PauseLayer* pause) {
    std::set<float, std::greater<>> ys;
    for (const auto& child : pause->getNodes()->getChildren()) {
        if (child->isVisible())
            ys.insert(child->getPosition().y);
    }
    return {ys.begin(), ys.end()};
}

TEST(PauseLook, WithoutTheTapSwitchTheRowsCloseUp) {
    const struct {
        bool classic;
        std::vector<float> rows;
    } cases[] = {
        {true, {92, 28, -36, -100}},  // the layout's own rows
        {false, {60, -4, -68}},       // one pitch apart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classic);
        testing_support::GameHarness h;
        HowToPlayLayer::setShown(HowToPlayLayer::Page::Classic, true);
        HowToPlayLayer::setShown(HowToPlayLayer::Page::Block, true);
        engine::Runtime::instance().runWithScene(c.classic ? GameScene::scene(false)
                                                           : Game1010Layer::scene());
        h.stepSeconds(3.5);
        PauseLayer* pause = shell_tests::openPause(h);
        ASSERT_NE(pause, nullptr);
        const std::vector<float> shown = rows(pause);
        ASSERT_EQ(shown.size(), c.rows.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i], c.rows[i], 0.01) << "row " << i;
    }
}

TEST(PauseLook, TheTitleIsDrawnSharpInEveryLanguage) {
    for (const char* language : {"en", "th", "ar", "zh", "ru"}) {
        SCOPED_TRACE(language);
        testing_support::GameHarness h({.language = language});
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        engine::Runtime::instance().runWithScene(scene);
        scene->addChild(PauseLayer::getLayer());
        h.stepFrames(2);
        auto* title = dynamic_cast<engine::Label*>(h.find(PauseLayer::kTitleName));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getFontKind(), engine::Label::FontKind::System);
        EXPECT_FLOAT_EQ(title->getScale(), 1.0f);  // no picture stretched over the screen
        EXPECT_GE(title->getSystemFontSize(), 20.0f);
        EXPECT_NE(title->getString(), "pause_title");
    }
}

}  // namespace
