// The how-to-play pages of the classic and block modes: each opens over its mode the first time
// the mode is entered, on a stored flag of its own, and never again on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game1010/Game1010Layer.h"
#include "GameHarness.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
#include "ShellFlow.h"
#include "engine/runtime/Runtime.h"
#include "services/LocalizedString.h"

namespace {

using Page = HowToPlayLayer::Page;

struct Mode {
    Page page;
    const char* bodyKey;
    std::function<engine::RefPtr<engine::Scene>()> scene;
};

HowToPlayLayer* openPage(testing_support::GameHarness& h) {
    auto pages = h.findAll<HowToPlayLayer>();
    return pages.size() == 1 ? pages.front() : nullptr;
}

TEST(HowToPlay, EachModeShowsItsPageOnTheFirstEntryOnly) {
    const Mode modes[] = {
        {Page::Classic, "howto_classic", [] { return GameScene::scene(true); }},
        {Page::Block, "howto_block", [] { return Game1010Layer::scene(); }},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.bodyKey);
        testing_support::GameHarness h;
        const Page other = m.page == Page::Classic ? Page::Block : Page::Classic;
        EXPECT_FALSE(HowToPlayLayer::wasShown(m.page));
        // Built with the screen, so its layout and text are made in the frame that builds it.
        engine::RefPtr<engine::Scene> scene = m.scene();
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        int built = 0;
        for (const auto& child : scene->getChildren().front()->getChildren())
            built += dynamic_cast<HowToPlayLayer*>(child.get()) != nullptr;
        EXPECT_EQ(built, 1);
        engine::Runtime::instance().runWithScene(scene);
        h.stepFrames(20);
        HowToPlayLayer* page = openPage(h);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getParent(), shell_tests::runningScreen());
        EXPECT_EQ(page->getLocalZOrder(), HowToPlayLayer::kZOrder);
        EXPECT_EQ(page->getBody()->getString(), LocalizedString(m.bodyKey, nullptr));
        EXPECT_LE(page->getBody()->getContentSize().height, HowToPlayLayer::kBodyMaxHeight);
        EXPECT_TRUE(HowToPlayLayer::wasShown(m.page));
        EXPECT_FALSE(HowToPlayLayer::wasShown(other));  // each mode has its own flag

        ASSERT_TRUE(h.tap("btnClose"));
        h.stepFrames(2);
        EXPECT_EQ(openPage(h), nullptr);
        engine::Runtime::instance().replaceScene(m.scene());  // entered again
        h.stepFrames(20);
        EXPECT_EQ(openPage(h), nullptr);
    }
}

}  // namespace
