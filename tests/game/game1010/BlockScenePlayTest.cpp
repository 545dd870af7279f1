// Playing the block scene through the game harness: drags and drops, clears and their fades,
// the tray refill, scores and the record, saving, and the sounds at their moments.
#include <gtest/gtest.h>

#include "BlockScene.h"
#include "NoCoinsLayout.h"
#include "engine/render/FrameCatalog.h"

namespace {

using block_test::BlockScene;
using block_test::Draw;
using block_test::MapCell;
using block_test::mapText;
using engine::Vec2;

// Squares that are fading still count, since their cells are emptied only when the clear
// completes.
int squareCount(const Game1010Layer& layer) {
    int n = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y)
            n += layer.getGridItem(x, y) != nullptr;
    }
    return n;
}

// Record banners standing on the layer.
int recordBanners(BlockScene& s) {
    const auto frame = engine::FrameCatalog::instance().frame("text/Record-breaking.png");
    int n = 0;
    for (engine::Sprite* sprite : s.h().findAll<engine::Sprite>()) {
        // The frame tells the banner from other sprites, and the parent check leaves out sprites
        // nested deeper in the scene.
        if (sprite->getParent() != &s.layer() || !sprite->isFrameDisplayed(frame.get()))
            continue;
        EXPECT_EQ(sprite->getPosition(), Vec2(160, 220));
        ++n;
    }
    return n;
}

TEST(BlockScenePlay, PressLiftsThePieceToTheGridScaleAboveTheFinger) {
    BlockScene s;
    // Shape 7 is the standing five. The other two slots hold single squares.
    s.saveGame(0, "", {"7,1", "0,0", "0,0"});
    Game1010Layer& layer = s.start();
    Block1010* standing5 = s.pieceInSlot(0);
    s.h().press(s.grabPoint(standing5));
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), standing5);
    EXPECT_FLOAT_EQ(standing5->getScale(), 0.95f);
    // Five squares of 32 units make 160, or 152 at scale 0.95. The lifted piece's centre is then
    // at 30 + 76 + 10 = 116, so its lower edge is 10 units above the tray line.
    const float h = 160 * 0.95f;
    EXPECT_FLOAT_EQ(standing5->getPosition().y, 30 + h / 2 + 10);
    EXPECT_FLOAT_EQ(standing5->getPosition().x, 80);
    // The grab point is taken again after the lift, so its height is no longer that of the press.
    // Its x is unchanged, hence 80 + 7 = 87 below.
    s.h().move(s.grabPoint(standing5) + Vec2(7, 3));
    s.h().stepFrames(1);
    EXPECT_FLOAT_EQ(standing5->getPosition().x, 87);
    // The place of a cancelled touch does not matter: the piece returns to its slot and its tray
    // scale.
    s.h().cancel({0, 0});
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), nullptr);
    EXPECT_EQ(standing5->getPosition(), Vec2(80, 30));
    EXPECT_FLOAT_EQ(standing5->getScale(), 0.375f);
}

TEST(BlockScenePlay, ASecondFingerDoesNotTakeOverTheDrag) {
    BlockScene s;
    s.saveGame(0, "", {"0,1", "0,2", ""});
    Game1010Layer& layer = s.start();
    Block1010* first = s.pieceInSlot(0);
    Block1010* second = s.pieceInSlot(1);
    s.h().press(s.grabPoint(first));
    s.h().stepFrames(1);
    // Stored once, so that the second finger begins and ends at the same point.
    const Vec2 secondGrab = s.grabPoint(second);
    // The second touch goes straight to the runtime with its own id, 2, while the harness's first
    // finger is still down.
    engine::Runtime::instance().queueInputAt({engine::InputEvent::Kind::TouchBegan, 2, {}},
                                             secondGrab);
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), first);
    EXPECT_EQ(second->getPosition(), Vec2(160, 30));
    engine::Runtime::instance().queueInputAt({engine::InputEvent::Kind::TouchEnded, 2, {}},
                                             secondGrab);
    // Cancels the first finger in the same frame as the second one's end, so the checks below show
    // the state after both events.
    s.h().cancel({0, 0});
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), nullptr);
    EXPECT_EQ(first->getPosition(), Vec2(80, 30));
}

TEST(BlockScenePlay, CornerSnapsToTheNearestCellAndRefusesBeyondTheEdge) {
    // The cases agree with the cell being (v + 16) / 32 cut toward zero. For 47 that is 63 / 32,
    // cell 1; for 48.5 it is 64.5 / 32, cell 2. Cutting toward zero widens cell 0 on the low side:
    // -47.5 gives -0.98, so 0, while -48.5 gives -1.02, so -1.
    const struct {
        Vec2 corner;
        bool placed;
        // The cell expected for the piece's lower left square; read only when `placed` is true.
        int column, row;
    } cases[] = {
        {{-20, 0}, true, 0, 0},      // 20 units left of the grid: column 0
        {{-50, 0}, false, 0, 0},     // 50 units left: column -1
        {{0, -47.5f}, true, 0, 0},   // truncation toward zero: just above -48 gives 0
        {{0, -48.5f}, false, 0, 0},  //   and below it -1
        {{47, 79}, true, 1, 2},      // to the nearest cell corner
        {{48.5f, 80.5f}, true, 2, 3},
        {{176, 20}, false, 0, 0},  // the lying five would reach column 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corner.x << ", " << c.corner.y);
        BlockScene s;
        s.saveGame(0, "", {"8,1", "0,0", "0,0"});
        Game1010Layer& layer = s.start();
        Block1010* lying5 = s.pieceInSlot(0);
        // Drags by the exact corner, not through dropOnCell, whose fixed offset of 3 units would
        // never come near a rounding border.
        s.dragCornerTo(lying5, c.corner);
        EXPECT_EQ(layer.getDraggingBlock(), nullptr);
        if (c.placed) {
            EXPECT_EQ(s.pieceInSlot(0), nullptr);
            for (int i = 0; i < 5; ++i)
                EXPECT_NE(layer.getGridItem(c.column + i, c.row), nullptr) << i;
            // One point for each of the five squares; no line is completed.
            EXPECT_EQ(layer.getScore(), 5);
        } else {
            // The same object must still be in the slot: a refused piece is put back, not made
            // anew.
            ASSERT_EQ(s.pieceInSlot(0), lying5);
            EXPECT_EQ(lying5->getPosition(), Vec2(80, 30));
            EXPECT_FLOAT_EQ(lying5->getScale(), 0.5f);
            EXPECT_EQ(squareCount(layer), 0);
            EXPECT_EQ(layer.getScore(), 0);
        }
    }
}

TEST(BlockScenePlay, DropOutsideReturnsTheStandingFiveWithItsTrayScale) {
    BlockScene s;
    s.saveGame(0, "", {"0,0", "7,2", "0,0"});
    Game1010Layer& layer = s.start();
    Block1010* standing5 = s.pieceInSlot(1);
    // A corner at y = 200 snaps to row 6, as (200 + 16) / 32 is 6.75. Five rows up from there
    // would need row 10, and the last row is 9.
    s.dragCornerTo(standing5, {100, 200});  // rows 6 to 10
    EXPECT_EQ(standing5->getPosition(), Vec2(160, 30));
    EXPECT_FLOAT_EQ(standing5->getScale(), 0.375f);
    EXPECT_EQ(squareCount(layer), 0);
    // Sounds were not cleared after the start, so this also shows that starting, lifting and
    // returning a piece are all silent.
    EXPECT_TRUE(s.h().playedSounds().empty());
}

TEST(BlockScenePlay, RowClearFadesInTwoWavesAndCompletesAfterHalfASecond) {
    BlockScene s;
    // Row 0 lacks columns 3 to 7, which the lying five fills exactly.
    s.saveGame(0, mapText({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {8, 0, 1}, {9, 0, 1}}),
               {"8,3", "0,0", "0,0"});
    Game1010Layer& layer = s.start();
    s.h().clearSounds();
    Block1010* piece = s.pieceInSlot(0);
    const Vec2 from = s.grabPoint(piece);
    s.h().press(from);
    s.h().stepFrames(1);
    // Measured after the lift, because lifting moves and scales the piece. The target corner (98,
    // 2) snaps to column 3, row 0.
    const Vec2 shift = layer.getGrid()->convertToWorldSpace({3 * 32 + 2, 2}) -
                       layer.getGrid()->convertToWorldSpace(s.cornerInGrid(piece));
    const Vec2 to = from + shift;
    s.h().move(to);
    s.h().release(to);
    s.h().stepFrames(1);  // the drop, and the first 1/60 s of the clear
    EXPECT_EQ(s.h().playedSounds(),
              (std::vector<std::string>{"sounds/bubbleStick.mp3", "sounds/Good.wav"}));
    EXPECT_TRUE(layer.isClearing());
    // Five points for the squares and ten for the line, given at the drop and not when the fade
    // ends.
    EXPECT_EQ(layer.getScore(), 15);
    std::vector<Block1010SmallItem*> row;
    for (int c = 0; c < 10; ++c) {
        row.push_back(layer.getGridItem(c, 0));
        ASSERT_NE(row.back(), nullptr);
        // The squares stay in the grid, marked as being removed, so the pointers collected here
        // can be followed through the fade.
        EXPECT_TRUE(row.back()->isRemoving());
    }
    // Steps by column: 2, 1, 0 leftward from column 3, then 0 to 6 rightward.
    const int step[10] = {2, 1, 0, 0, 1, 2, 3, 4, 5, 6};
    s.h().stepFrames(1);  // 2/60 s: in the fades of step 0
    for (int c = 0; c < 10; ++c) {
        // Step 0 covers columns 2 and 3, on both sides of the border where the two waves part. The
        // others must still be fully opaque.
        if (step[c] == 0) {
            EXPECT_LT(row[c]->getOpacity(), 255) << c;
        } else {
            EXPECT_EQ(row[c]->getOpacity(), 255) << c;
        }
    }
    s.h().stepFrames(12);  // 14/60 s: steps 0 to 3 have faded
    for (int c = 0; c < 10; ++c) {
        if (step[c] <= 3) {
            EXPECT_EQ(row[c]->getOpacity(), 0) << c;
        } else if (step[c] >= 5) {
            // Step 4 is left unchecked, since its fade may be under way at this moment. From step
            // 5 on nothing has begun.
            EXPECT_EQ(row[c]->getOpacity(), 255) << c;
        }
    }
    // The frames add up to 1 + 1 + 12 + 15 = 29, one short of half a second.
    s.h().stepFrames(15);  // 29/60 s: the completion waits for the 30th step
    EXPECT_TRUE(layer.isClearing());
    EXPECT_NE(layer.getGridItem(9, 0), nullptr);
    s.h().stepFrames(1);  // 30/60 s
    EXPECT_FALSE(layer.isClearing());
    EXPECT_EQ(squareCount(layer), 0);
    // The nodes must leave the grid picture too, not just the cells that pointed to them.
    EXPECT_EQ(layer.getGrid()->getChildrenCount(), 0u);
}

TEST(BlockScenePlay, RowAndColumnCrossingScore27AndTheCrossingFadesOnce) {
    std::vector<MapCell> cells;
    for (int i = 0; i < 10; ++i) {
        // Leaves out the crossing (6, 4) in both the row and the column, so that one single square
        // completes the two lines together.
        if (i != 6)
            cells.push_back({i, 4, 0});
        if (i != 4)
            cells.push_back({6, i, 0});
    }
    BlockScene s;
    s.saveGame(0, mapText(cells), {"0,2", "0,0", "0,0"});
    Game1010Layer& layer = s.start();
    s.dropOnCell(0, 6, 4);
    // One point for the square and 27 for two lines at once, more than twice the 10 of a single
    // line.
    EXPECT_EQ(layer.getScore(), 1 + 27);
    Block1010SmallItem* crossing = layer.getGridItem(6, 4);
    ASSERT_NE(crossing, nullptr);
    // The crossing belongs to both lines. A second running action would mean that it was set to
    // fade once for each.
    EXPECT_EQ(crossing->getNumberOfRunningActions(), 1u);
    s.h().stepSeconds(0.6);
    EXPECT_EQ(squareCount(layer), 0);
}

TEST(BlockScenePlay, ThreeByThreeOnAnEmptyGridScoresNineAndStillCompletes) {
    BlockScene s;
    // Slot 1 keeps a single square, so the tray is not empty after the drop and the game goes on.
    s.saveGame(0, "", {"18,4", "0,0", ""});
    Game1010Layer& layer = s.start();
    s.h().clearSounds();
    s.dropOnCell(0, 0, 0);
    EXPECT_EQ(layer.getScore(), 9);
    EXPECT_FALSE(layer.isClearing());  // the 0 s wait has run in the drop's frame
    EXPECT_EQ(s.h().playedSounds(), std::vector<std::string>{"sounds/bubbleStick.mp3"});
    EXPECT_EQ(s.data().getSavedScore(), 9);
    // The map text runs along a row first, starting at (0, 0): three squares of colour 4, then the
    // empty column 3.
    EXPECT_EQ(s.data().getSavedMap().substr(0, 4), "444x");
    EXPECT_FALSE(layer.isGameOver());
}

TEST(BlockScenePlay, TouchesAreIgnoredWhileAClearFades) {
    BlockScene s;
    // The first character is cell (0, 0), left empty, followed by nine filled cells of row 0 and
    // nine empty rows.
    s.saveGame(0, "x" + std::string(9, '1') + std::string(90, 'x'), {"0,1", "0,2", "0,3"});
    Game1010Layer& layer = s.start();
    s.dropOnCell(0, 0, 0);  // completes row 0
    ASSERT_TRUE(layer.isClearing());
    Block1010* next = s.pieceInSlot(1);
    s.h().press(s.grabPoint(next));
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), nullptr);
    // This touch began during the fade and was ignored. It is lifted so that the press after the
    // clear is a new one.
    s.h().release(s.grabPoint(next));
    s.h().stepSeconds(0.6);
    ASSERT_FALSE(layer.isClearing());
    s.h().press(s.grabPoint(next));
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), next);
}

TEST(BlockScenePlay, TrayRefillsAfterTheLastClearAndIsSavedAndJudgedWithTheNewPieces) {
    BlockScene s;
    s.saveGame(3,
               mapText({{1, 0, 0},
                        {2, 0, 0},
                        {3, 0, 0},
                        {4, 0, 0},
                        {5, 0, 0},
                        {6, 0, 0},
                        {7, 0, 0},
                        {8, 0, 0},
                        {9, 0, 0}}),
               {"", "0,3", ""});
    // The restored tray still holds a piece, so the start takes no draws and all three pairs are
    // left for the refill.
    s.queueDraws({{1, 13}, {2, 4}, {3, 18}});
    Game1010Layer& layer = s.start();
    s.dropOnCell(1, 0, 0);
    EXPECT_TRUE(layer.isClearing());
    EXPECT_TRUE(s.trayPieces().empty());
    EXPECT_EQ(s.drawsLeft(), 3u);
    // The refill comes with the end of the clear and not with the drop, although the tray has been
    // empty since then.
    s.h().stepSeconds(0.5);
    EXPECT_FALSE(layer.isClearing());
    ASSERT_EQ(s.trayPieces().size(), 3u);
    EXPECT_EQ(s.drawsLeft(), 0u);
    // A draw is colour then shape, while the saved text is shape then colour: {1, 13} becomes
    // "13,1".
    EXPECT_EQ(s.data().getSavedNextBlock(0), "13,1");
    EXPECT_EQ(s.data().getSavedNextBlock(1), "4,2");
    EXPECT_EQ(s.data().getSavedNextBlock(2), "18,3");
    EXPECT_EQ(s.data().getSavedMap(), std::string(100, 'x'));
    EXPECT_EQ(s.data().getSavedScore(), 3 + 1 + 10);
    EXPECT_FALSE(layer.isGameOver());
}

TEST(BlockScenePlay, TraySlotOfAPlacedPieceIsSavedEmpty) {
    BlockScene s;
    // Only the middle piece is placed; the outer two must keep their own slots in the save and not
    // move up.
    s.saveGame(0, "", {"13,4", "2,1", "5,0"});
    s.start();
    s.dropOnCell(1, 4, 4);
    s.h().stepFrames(1);
    EXPECT_EQ(s.data().getSavedNextBlock(0), "13,4");
    EXPECT_EQ(s.data().getSavedNextBlock(1), "");
    EXPECT_EQ(s.data().getSavedNextBlock(2), "5,0");
}

TEST(BlockScenePlay, HighScoreFollowsEveryPointAndTheRecordBannerShowsOnce) {
    BlockScene s;
    // Each single square scores one point. The second drop only equals the record of 2, and the
    // third beats it, which is when the banner appears.
    s.data().setHighScore(2);
    s.data().setHasShownBreakRecord(false);
    s.saveGame(0, "", {"0,0", "0,1", "0,2"});
    Game1010Layer& layer = s.start();
    auto banners = [&] { return recordBanners(s); };
    s.dropOnCell(0, 0, 0);
    s.dropOnCell(1, 5, 5);
    EXPECT_EQ(layer.getHighScore(), 2);
    EXPECT_EQ(banners(), 0);
    s.dropOnCell(2, 9, 9);
    EXPECT_EQ(layer.getHighScore(), 3);
    EXPECT_EQ(s.h().labelText("lbHighScore"), "3");
    EXPECT_EQ(s.data().getHighScore(), 3);
    EXPECT_TRUE(s.data().hasShownBreakRecord());
    EXPECT_EQ(banners(), 1);
    // The emptied tray is refilled (single squares: unscripted draws are 0); the next point
    // moves the record again, without a second banner.
    s.dropOnCell(0, 3, 3);
    EXPECT_EQ(layer.getHighScore(), 4);
    EXPECT_EQ(s.h().labelText("lbHighScore"), "4");
    EXPECT_EQ(s.data().getHighScore(), 4);
    EXPECT_EQ(banners(), 1);
    s.h().stepSeconds(3.1);
    EXPECT_EQ(banners(), 0);
    // A frame that does not exist shows nothing.
    const std::size_t children = layer.getChildrenCount();
    layer.showInfo("text/no-such-banner.png");
    EXPECT_EQ(layer.getChildrenCount(), children);
}

TEST(BlockScenePlay, FreshInstallNeverShowsTheRecordBanner) {
    BlockScene s;
    s.saveGame(0, "", {"0,0", "", ""});
    // The only piece is placed, so the tray refills from these draws, all of them single squares.
    s.queueDraws({{0, 0}, {0, 0}, {0, 0}});
    Game1010Layer& layer = s.start();
    s.dropOnCell(0, 0, 0);
    // The first point is a record over nothing: the high score follows it, but no banner appears.
    EXPECT_EQ(layer.getHighScore(), 1);
    EXPECT_EQ(recordBanners(s), 0);
}

TEST(BlockScenePlay, PauseWhileAClearFadesSavesTheClearedLinesEmpty) {
    // Row 0 is completed by the single square at (0, 0); (0, 1) stays.
    BlockScene s;
    const std::string before = mapText({{0, 1, 3},
                                        {1, 0, 1},
                                        {2, 0, 1},
                                        {3, 0, 1},
                                        {4, 0, 1},
                                        {5, 0, 1},
                                        {6, 0, 1},
                                        {7, 0, 1},
                                        {8, 0, 1},
                                        {9, 0, 1}});
    s.saveGame(0, before, {"0,1", "0,2", ""});
    Game1010Layer& layer = s.start();
    s.dropOnCell(0, 0, 0);
    ASSERT_TRUE(layer.isClearing());
    // Emptied so that the map found later can only come from the pause, not from a save made at
    // the drop.
    s.data().setSavedMap("");
    s.h().clearSounds();
    ASSERT_TRUE(s.h().tap("btnPause"));
    // Checked again after the tap: had the clear ended by now, the save would not show what a
    // pause during the fade writes.
    ASSERT_TRUE(layer.isClearing());
    EXPECT_EQ(s.h().playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    // The fading row is already scored, so it is saved as the empty row it becomes: a game
    // restored from this save has no full line that nothing could clear.
    const std::string afterClear = mapText({{0, 1, 3}});
    EXPECT_EQ(s.data().getSavedMap(), afterClear);
    // One point for the square and ten for the row, counted before the fade is over.
    EXPECT_EQ(s.data().getSavedScore(), 11);
    EXPECT_EQ(s.data().getSavedNextBlock(0), "");
    EXPECT_EQ(s.data().getSavedNextBlock(1), "0,2");
    // The completion writes the game again.
    s.data().setSavedMap("");
    s.h().stepSeconds(0.6);
    EXPECT_FALSE(layer.isClearing());
    EXPECT_EQ(s.data().getSavedMap(), afterClear);
}

}  // namespace
