// The block scene's start: layout members, the tray, the grid scale, labels, host messages and
// the restored game, damaged stores included.
#include <gtest/gtest.h>

#include <vector>

#include "BlockScene.h"
#include "engine/render/FrameCatalog.h"

namespace {

using block_test::BlockScene;
using block_test::Draw;
using block_test::MapCell;
using block_test::mapText;

TEST(BlockSceneStart, ANewGameDrawsThreePiecesIntoTheTraySlots) {
    BlockScene s;
    // Colour then shape for each slot; remainders 5 and 19 of large draws.
    s.queueDraws({{5u * 1000 + 2, 19u * 7 + 7}, {4, 8}, {0xFFFFFFFFu, 18}});
    Game1010Layer& layer = s.start();
    const auto pieces = s.trayPieces();
    ASSERT_EQ(pieces.size(), 3u);
    const struct {
        // The expected values are remainders: 5002 % 5 = 2 for the colour and 140 % 19 = 7 for the
        // shape. The largest draw, 4294967295, gives colour 0; taken as a signed number it would
        // be -1 and give a negative remainder.
        int color, shape;
        float scale;
    } expected[] = {{2, 7, 0.375f}, {4, 8, 0.5f}, {0xFFFFFFFFu % 5, 18, 0.625f}};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const Block1010* p = pieces[slot];
        EXPECT_EQ(p->getTrayIndex(), slot);
        EXPECT_EQ(p->getColorIndex(), expected[slot].color);
        EXPECT_EQ(p->getShapeIndex(), expected[slot].shape);
        EXPECT_FLOAT_EQ(p->getScale(), expected[slot].scale);
        // The slots stand at x = 80, 160 and 240.
        EXPECT_EQ(p->getPosition(), engine::Vec2(80.0f + 80 * slot, 30));
        EXPECT_EQ(p->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(p->getContentSize(),
                  engine::Size(32.0f * p->getColumnCount(), 32.0f * p->getRowCount()));
        // One child square for each filled cell of the shape, not for each cell of its box.
        EXPECT_EQ(static_cast<int>(p->getChildrenCount()), p->box().cellCount());
    }
    // Exactly one pair was drawn for each piece; a further draw would go unnoticed, since an empty
    // queue answers 0.
    EXPECT_EQ(s.drawsLeft(), 0u);
    EXPECT_EQ(s.h().labelText("lbScore"), "0");
    EXPECT_EQ(s.h().labelText("lbHighScore"), "0");
    EXPECT_EQ(s.h().labelText("lbScoreCaption"), "Score");
    EXPECT_EQ(s.h().labelText("lbHighScoreCaption"), "Best");
    EXPECT_FLOAT_EQ(layer.getGridScale(), 0.95f);
    EXPECT_FLOAT_EQ(layer.getGrid()->getScale(), 0.95f);
    EXPECT_EQ(layer.getGrid()->getContentSize(), engine::Size(320, 320));
    EXPECT_TRUE(engine::FrameCatalog::instance().hasFrame("text/game-over.png"));
    // With no advertisement ready, the start asks the host to load one.
    EXPECT_EQ(s.h().host().messageNames(), std::vector<std::string>{"loadScreenAd"});
}

TEST(BlockSceneStart, GrabAreaIsSixtyUnitsSquareAtAnyScale) {
    BlockScene s;
    s.queueDraws({{0, 7}, {0, 15}, {0, 0}});
    s.start();
    for (Block1010* p : s.trayPieces()) {
        for (float scale : {p->getScale(), 0.95f, 0.3f}) {
            // The grab area must not shrink or grow with the piece, so each piece is tried at its
            // tray scale, at the 0.95 of the grid and at a much smaller one.
            p->setScale(scale);
            const engine::Rect box = p->getTouchBox();
            const engine::Rect bounds = p->getBoundingBox();
            EXPECT_FLOAT_EQ(box.size.width, 60);
            EXPECT_FLOAT_EQ(box.size.height, 60);
            EXPECT_FLOAT_EQ(box.midX(), bounds.midX());
            EXPECT_FLOAT_EQ(box.midY(), bounds.midY());
        }
    }
}

TEST(BlockSceneStart, GridScaleFollowsTheWindowHeight) {
    const struct {
        engine::Size screen;
        // The scale stops at 0.95, which shows the 320 unit grid at 304 units. On the shortest
        // screen it is 266 / 320 = 0.83125.
        float scale;
    } cases[] = {{{640, 960}, 0.95f}, {{640, 1278}, 0.95f}, {{640, 853}, 266.0f / 320}};
    for (const auto& c : cases) {
        BlockScene s({.screen = c.screen});
        Game1010Layer& layer = s.start();
        EXPECT_FLOAT_EQ(layer.getGridScale(), c.scale) << c.screen.height;
        EXPECT_FLOAT_EQ(layer.getGrid()->getScale(), c.scale);
    }
}

TEST(BlockSceneStart, RatingRequestFromAHighScoreOf151AndNoAdRequestWhenOneIsReady) {
    // The two values on either side of the limit: 150 must not ask for a rating, 151 must.
    for (int high : {150, 151}) {
        BlockScene s;
        s.data().setHighScore(high);
        // A ready advertisement keeps loadScreenAd out of the list, so 150 gives an empty one.
        s.h().host().setInterstitialAdReady(true);
        s.start();
        EXPECT_EQ(s.h().labelText("lbHighScore"), std::to_string(high));
        const auto expected =
            high >= 151 ? std::vector<std::string>{"startRateInApp"} : std::vector<std::string>{};
        EXPECT_EQ(s.h().host().messageNames(), expected) << high;
    }
}

TEST(BlockSceneStart, RestoresTheSavedGridScoreAndTray) {
    BlockScene s;
    // The piece texts also try the reader's tolerance: a trailing comma is accepted, an empty text
    // leaves its slot empty, and a missing shape before the comma counts as shape 0.
    s.saveGame(42, mapText({{0, 0, 3}, {9, 9, 1}, {4, 2, 0}}), {"13,4,", "", ",4"});
    Game1010Layer& layer = s.start();
    EXPECT_EQ(layer.getScore(), 42);
    EXPECT_EQ(s.h().labelText("lbScore"), "42");
    int squares = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y)
            squares += layer.getGridItem(x, y) != nullptr;
    }
    // The square of colour 0 counts too: a zero in the map is a colour, not an empty cell.
    EXPECT_EQ(squares, 3);
    ASSERT_NE(layer.getGridItem(4, 2), nullptr);
    EXPECT_EQ(layer.getGridItem(4, 2)->getColorIndex(), 0);
    // A square is placed by its centre, half a cell in from the corner: cell (4, 2) gives (144,
    // 80).
    EXPECT_EQ(layer.getGridItem(4, 2)->getPosition(), engine::Vec2(4.5f * 32, 2.5f * 32));
    EXPECT_EQ(layer.getGridItem(4, 2)->getParent(), layer.getGrid());
    EXPECT_EQ(layer.getGridItem(9, 9)->getColorIndex(), 1);
    const auto pieces = s.trayPieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->getShapeIndex(), 13);
    EXPECT_EQ(pieces[0]->getColorIndex(), 4);
    // The list holds only existing pieces, so its second entry is the piece of slot 2.
    EXPECT_EQ(pieces[1]->getTrayIndex(), 2);
    EXPECT_EQ(pieces[1]->getShapeIndex(), 0);
    EXPECT_EQ(pieces[1]->getPosition(), engine::Vec2(240, 30));
}

TEST(BlockSceneStart, RestoredSquaresJoinTheGridRowByRowFromTheBottom) {
    BlockScene s;
    s.saveGame(0, mapText({{0, 1, 2}, {1, 0, 3}, {0, 0, 4}}), {"0,0", "", ""});
    Game1010Layer& layer = s.start();
    std::vector<const engine::Node*> order;
    // The grid may have other children, so only the squares are compared, in the order they were
    // added.
    for (const auto& child : layer.getGrid()->getChildren()) {
        if (dynamic_cast<const Block1010SmallItem*>(child.get()))
            order.push_back(child.get());
    }
    EXPECT_EQ(order,
              (std::vector<const engine::Node*>{layer.getGridItem(0, 0), layer.getGridItem(1, 0),
                                                layer.getGridItem(0, 1)}));
}

TEST(BlockSceneStart, DamagedStoreLeavesCellsAndSlotsEmpty) {
    BlockScene s;
    std::string map = mapText({{1, 0, 2}});
    // A digit beyond the five colours and a character that is neither digit nor x: each spoils
    // only its own cell, and the good square between them is still restored.
    map[0] = '9';
    map[2] = '?';
    // Shape 19 is one past the last shape and colour 7 does not exist, so only slot 2 gets a
    // piece. One readable piece is enough to keep a new tray from being drawn.
    s.saveGame(0, map, {"19,1", "2,7", "4,2"});
    Game1010Layer& layer = s.start();
    EXPECT_EQ(layer.getGridItem(0, 0), nullptr);
    EXPECT_EQ(layer.getGridItem(2, 0), nullptr);
    ASSERT_NE(layer.getGridItem(1, 0), nullptr);
    const auto pieces = s.trayPieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->getTrayIndex(), 2);
}

TEST(BlockSceneStart, ShortMapAndUnreadablePiecesStartANewTray) {
    BlockScene s;
    // One character short of 100, so the whole map is dropped although each character is a valid
    // colour. The pieces have too few fields, too many, and no numbers.
    s.saveGame(7, std::string(99, '1'), {"13", "13,4,2", "x,y,z"});
    s.queueDraws({{1, 1}, {2, 2}, {3, 3}});
    Game1010Layer& layer = s.start();
    // The score is kept even when the map and the pieces are not usable.
    EXPECT_EQ(layer.getScore(), 7);
    EXPECT_EQ(layer.getGridItem(0, 0), nullptr);
    EXPECT_EQ(s.trayPieces().size(), 3u);
    EXPECT_EQ(s.drawsLeft(), 0u);
}

TEST(BlockSceneStart, SquaresOfAColourWithoutAFrameAreNotMade) {
    BlockScene s;
    s.start();
    // Callers get null for an unknown colour and must check before they add the square.
    EXPECT_EQ(Block1010SmallItem::create(7), nullptr);
    ASSERT_NE(Block1010SmallItem::create(4), nullptr);
    EXPECT_FALSE(Block1010SmallItem::create(4)->isRemoving());
}

}  // namespace
