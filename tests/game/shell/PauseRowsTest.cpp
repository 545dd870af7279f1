// The pause dialog's rows of buttons: over a mode without the tap switch they close up, one row
// pitch apart, so no empty row stands where the switch would be; over the classic mode they stay
// as the layout has them.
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

TEST(PauseRows, WithoutTheTapSwitchTheRowsCloseUp) {
    const struct {
        bool classic;
        std::vector<float> rows;
    } cases[] = {
        {true, {92, 28, -36, -100}},                                   // the layout's own rows
        {false, {92 - 64 / 3.0f, 28 - 64 / 3.0f, -100 + 128 / 3.0f}},  // one pitch apart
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

}  // namespace
