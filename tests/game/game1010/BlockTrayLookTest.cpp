// The tray's three slots are told apart: each has a plate of its own around its centre, the
// plates stand apart, and a separator is drawn above the pieces between two slots, so two long
// pieces side by side never read as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BlockScene.h"

namespace {

using block_test::BlockScene;

engine::Rect worldRect(const engine::Node* node) {
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b =
        node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {a, {b.x - a.x, b.y - a.y}};
}

TEST(BlockTrayLook, EverySlotHasItsPlateAndSeparatorsStandAboveThePieces) {
    BlockScene s;
    Game1010Layer& layer = s.start();
    engine::Rect previous;
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        engine::Node* plate = s.h().find("traySlot" + std::to_string(slot));
        ASSERT_NE(plate, nullptr);
        const engine::Rect box = worldRect(plate);
        const engine::Vec2 centre =
            layer.getTray()->convertToWorldSpace({80.0f + 80.0f * slot, 30.0f});
        EXPECT_TRUE(box.containsPoint(centre));
        if (slot > 0) {
            EXPECT_GT(box.minX(), previous.maxX());  // a gap between two plates
        }
        previous = box;
    }
    for (int gap = 0; gap < 2; ++gap) {
        engine::Node* separator = s.h().find("traySeparator" + std::to_string(gap));
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(separator->getParent(), layer.getTray()->getParent());
        // Drawn after the tray, so above its pieces.
        const auto& order = separator->getParent()->sortedChildren();
        auto at = [&](const engine::Node* n) {
            return std::find_if(order.begin(), order.end(),
                                [n](const auto& c) { return c.get() == n; });
        };
        EXPECT_GT(at(separator), at(layer.getTray()));
        const float x = worldRect(separator).midX();
        const float between = layer.getTray()->convertToWorldSpace({120.0f + 80.0f * gap, 0}).x;
        EXPECT_NEAR(x, between, 1.0f);
    }
}

}  // namespace
