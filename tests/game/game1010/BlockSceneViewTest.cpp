// The squares drawn on the block grid against the grid model: they agree through a seeded game
// of placements and clears (right after each drop, in the middle of a fade and after the
// completion), and the comparison notices every kind of disagreement it is meant to find.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "BlockScene.h"
#include "SeededRandom.h"

namespace {

using block_test::BlockScene;
using block_test::MapCell;
using block_test::mapText;

// Counts fading cells in the grid model, not in the sprites, so the test can tell from the model
// alone whether a drop started a clear.
int fadingSquares(const BlockGrid& grid) {
    int n = 0;
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y)
            n += grid.isFading(x, y);
    }
    return n;
}

TEST(BlockSceneView, SquaresFollowTheGridThroughPlacementsAndClears) {
    BlockScene s;
    testing_support::Lcg32 sequence{7};
    // Installed before the start because the first tray is drawn there. The fixed seed gives the
    // same game on each run, and the generator is held by reference, so it must outlive the draws.
    engine::sys::install({.arc4random = [&sequence] { return sequence.next(); }});
    Game1010Layer& layer = s.start();
    ASSERT_TRUE(layer.viewMatchesModel());
    int placements = 0;
    int clears = 0;
    // The limit of 40 ends the test even if the game could go on.
    while (placements < 40 && !layer.isGameOver()) {
        // The first fit row by row from the bottom, so that rows fill and clear.
        int slot = -1, cellX = 0, cellY = 0;
        // The slot doubles as the found mark: once it is no longer -1, all three loops stop and
        // the first fit stays.
        for (int y = 0; y < kGridSize && slot < 0; ++y) {
            for (int x = 0; x < kGridSize && slot < 0; ++x) {
                for (int k = 0; k < 3 && slot < 0; ++k) {
                    const Block1010* piece = s.pieceInSlot(k);
                    // Asks the layer's own placement rule, so the search and the drop judge a cell
                    // alike.
                    if (piece && !layer.isInvalidBlockPos(piece, x, y)) {
                        slot = k;
                        cellX = x;
                        cellY = y;
                    }
                }
            }
        }
        // Reaching this without a fit would mean that the layer missed the end of the game.
        ASSERT_GE(slot, 0) << "the game goes on, but no piece fits";
        SCOPED_TRACE(testing::Message() << "placement " << placements << ": slot " << slot << " at "
                                        << cellX << "," << cellY);
        const int scoreBefore = layer.getScore();
        s.dropOnCell(slot, cellX, cellY);
        // The drop helper does not report a refusal, but an accepted piece adds to the score, so
        // an unchanged score gives it away.
        ASSERT_GT(layer.getScore(), scoreBefore) << "the drop was refused";
        ++placements;
        EXPECT_TRUE(layer.viewMatchesModel()) << "right after the drop";
        if (fadingSquares(layer.getBlockGrid()) > 0) {
            ++clears;
            // Stops inside the fade, when the squares are still on the grid but already marked as
            // going; the 0.6 s below then completes it.
            s.h().stepSeconds(0.2);
            ASSERT_TRUE(layer.isClearing());
            EXPECT_TRUE(layer.viewMatchesModel()) << "in the middle of the fade";
        }
        s.h().stepSeconds(0.6);
        ASSERT_FALSE(layer.isClearing());
        EXPECT_EQ(fadingSquares(layer.getBlockGrid()), 0);
        EXPECT_TRUE(layer.viewMatchesModel()) << "after the completion";
    }
    // Lower limits, so that a game that ends early or never clears a line cannot pass with hardly
    // anything compared.
    EXPECT_GE(placements, 10);
    EXPECT_GE(clears, 2);
}

TEST(BlockSceneView, DisagreementsAreFound) {
    struct Case {
        const char* what;
        std::function<void(Game1010Layer&)> spoil;
    };
    // Each entry breaks one property of one square. Cell (4, 2) holds a square that stays, and (5,
    // 0) one that is fading.
    const Case cases[] = {
        {"a square of another colour", [](Game1010Layer& l) { l.getGridItem(4, 2)->init(3); }},
        {"a square fading that the grid keeps",
         [](Game1010Layer& l) { l.getGridItem(4, 2)->setRemoving(true); }},
        {"a fading square shown as staying",
         [](Game1010Layer& l) { l.getGridItem(5, 0)->setRemoving(false); }},
        {"a square off its cell",
         [](Game1010Layer& l) {
             // One unit is enough: the position must match the cell exactly.
             Block1010SmallItem* item = l.getGridItem(4, 2);
             item->setPosition(item->getPosition() + engine::Vec2(1, 0));
         }},
        {"a square that says it is elsewhere",
         [](Game1010Layer& l) { l.getGridItem(4, 2)->setGridPosition(4, 3); }},
        {"a square taken off the grid picture",
         [](Game1010Layer& l) {
             // The extra reference keeps the square alive between leaving the grid picture and
             // joining the layer; without it, removal could destroy it.
             engine::RefPtr<Block1010SmallItem> item(l.getGridItem(4, 2));
             item->removeFromParent();
             l.addChild(item);
         }},
        {"a square the grid does not know",
         [](Game1010Layer& l) { l.getGrid()->addChild(Block1010SmallItem::create(2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockScene s;
        // Row 0 full but for (0, 0), which the single square fills: the row fades.
        std::vector<MapCell> cells{{4, 2, 0}};
        // Nine squares from x = 1 to 9 leave row 0 one short. The square at (4, 2) is alone in its
        // row and so survives the clear.
        for (int x = 1; x < kGridSize; ++x)
            cells.push_back({x, 0, 1});
        // The second single square keeps the tray from running empty after the drop.
        s.saveGame(0, mapText(cells), {"0,2", "0,3", ""});
        Game1010Layer& layer = s.start();
        s.dropOnCell(0, 0, 0);
        ASSERT_TRUE(layer.isClearing());
        ASSERT_TRUE(layer.getBlockGrid().isFading(5, 0));
        // The view must agree before it is spoiled, so that the mismatch below can come only from
        // the change under test.
        ASSERT_TRUE(layer.viewMatchesModel());
        c.spoil(layer);
        EXPECT_FALSE(layer.viewMatchesModel());
    }
}

}  // namespace
