// The end of a block game: the judgement after a placement, the game-over picture, the
// advertisement, the confirm dialog's two answers, pause after the end, and a restart.
#include <gtest/gtest.h>

#include "BlockScene.h"
#include "NoCoinsLayout.h"
#include "engine/render/FrameCatalog.h"
#include "services/GameData.h"

namespace {

using block_test::BlockScene;
using block_test::Draw;
using block_test::fullMapExcept;

// Gives the first dialog found in the scene, or null when none is open, so the tests can ask both
// before and after it should appear.
NoCoinsLayout* openDialog(BlockScene& s) {
    auto dialogs = s.h().findAll<NoCoinsLayout>();
    return dialogs.empty() ? nullptr : dialogs.front();
}

// A single square and two 3 x 3 squares in the tray of a crowded game.
void saveCrowdedGame(BlockScene& s) {
    // A piece text is shape first, then colour: "18,2" is shape 18 in colour 2. That is the
    // reverse of a Draw, which names the colour first.
    s.saveGame(20, block_test::crowdedMap(), {"0,1", "18,2", "18,3"});
}

// The crowded game started and ended by its single square.
Game1010Layer& endCrowdedGame(BlockScene& s) {
    // The store must be filled before the start, because the scene reads the saved game while it
    // is built.
    saveCrowdedGame(s);
    Game1010Layer& layer = s.start();
    s.dropOnCell(0, 0, 0);
    // EXPECT rather than ASSERT, since the fatal ASSERT macros only compile in functions returning
    // void and this one returns the layer.
    EXPECT_TRUE(layer.isGameOver());
    return layer;
}

TEST(BlockSceneGameOver, NoFittingPieceEndsTheGameAndTheDialogFollows) {
    BlockScene s;
    saveCrowdedGame(s);
    Game1010Layer& layer = s.start();
    // The start itself sends a host message when no advertisement is ready. Clearing here leaves
    // only what the drop and the ending cause for the checks below.
    s.h().host().clear();
    s.h().clearSounds();
    s.dropOnCell(0, 0, 0);
    EXPECT_TRUE(layer.isGameOver());
    EXPECT_EQ(s.h().playedSounds(),
              (std::vector<std::string>{"sounds/bubbleStick.mp3", "sounds/gameover-short.mp3"}));
    // The game is saved as it ended.
    EXPECT_EQ(s.data().getSavedNextBlock(0), "");
    // Slot 0 was emptied by the drop and its text must go too, while the unused 3 x 3 square keeps
    // its text.
    EXPECT_EQ(s.data().getSavedNextBlock(1), "18,2");
    // Counts only sprites that hang directly on the layer at order 100 and have a frame, so
    // squares and other sprites of the scene do not count.
    auto gameOverPictures = [&] {
        int n = 0;
        for (engine::Sprite* sprite : s.h().findAll<engine::Sprite>()) {
            n += sprite->getParent() == &layer && sprite->getLocalZOrder() == 100 &&
                 sprite->getSpriteFrame() != nullptr;
        }
        return n;
    };
    EXPECT_EQ(gameOverPictures(), 0);
    // The picture comes 0.2 s after the judgement and lives about 0.667 + 1 + 0.667 + 0.667 = 3.0
    // s. So it is there at 0.25 s, gone at 3.25 s with the dialog still closed, and the dialog is
    // open at 3.75 s.
    s.h().stepSeconds(0.25);
    EXPECT_EQ(gameOverPictures(), 1);
    s.h().stepSeconds(3.0);
    EXPECT_EQ(openDialog(s), nullptr);
    EXPECT_EQ(gameOverPictures(), 0);
    s.h().stepSeconds(0.5);
    NoCoinsLayout* dialog = openDialog(s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), &layer);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "No more moves!\nStart a new game?");
    // No interstitial was made ready in this test, so the ending must not send the host anything.
    EXPECT_TRUE(s.h().host().messageNames().empty());
    // The open dialog takes every touch before the board's listener: no piece lifts.
    s.h().press(s.grabPoint(s.pieceInSlot(1)));
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), nullptr);
    // Slot 1 rests at x = 80 + 80 * 1 = 160, so the piece has not moved from its place.
    EXPECT_EQ(s.pieceInSlot(1)->getPosition(), engine::Vec2(160, 30));
}

TEST(BlockSceneGameOver, TheGameOverPictureDropsFromAboveSettlesGrowsAndShrinksAway) {
    BlockScene s;
    Game1010Layer& layer = endCrowdedGame(s);  // judged in the drop's frame
    const engine::Size win = engine::Runtime::instance().getWinSize();
    const auto frame = engine::FrameCatalog::instance().frame("text/game-over.png");
    // Looks the sprite up anew on each call instead of keeping a pointer, because the picture does
    // not exist at first and is removed at the end.
    auto picture = [&]() -> engine::Sprite* {
        for (engine::Sprite* sprite : s.h().findAll<engine::Sprite>()) {
            if (sprite->getParent() == &layer && sprite->isFrameDisplayed(frame.get()))
                return sprite;
        }
        return nullptr;
    };
    // 0.2 s: the twelfth step after the judgement.
    s.h().stepFrames(11);
    EXPECT_EQ(picture(), nullptr);
    s.h().stepFrames(1);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->getLocalZOrder(), 100);
    // The fall starts centred, 100 units above the top edge of the window.
    EXPECT_EQ(picture()->getPosition(), engine::Vec2(win.width / 2, win.height + 100));
    // Times after the picture appeared: the fall of 0.667 s (back-out: it passes the middle
    // and comes back), the 1 s stand, growing to 1.5 and shrinking to nothing in 0.667 s each.
    const struct {
        double at;
        // Bounds rather than exact values, as the samples fall inside movements. At 2.0 s the
        // growth begun near 1.667 s is about half done, at 2.34 s the peak of 1.5 at 2.333 s has
        // just passed, and at 2.7 s the shrinking is under way.
        float minY, maxY, minScale, maxScale;
    } phases[] = {
        {0.3, win.height / 2 - 40, win.height + 100, 1, 1},
        {0.9, win.height / 2, win.height / 2, 1, 1},
        {1.6, win.height / 2, win.height / 2, 1, 1},
        {2.0, win.height / 2, win.height / 2, 1.1f, 1.4f},
        {2.34, win.height / 2, win.height / 2, 1.45f, 1.5f},
        {2.7, win.height / 2, win.height / 2, 0.6f, 1.2f},
    };
    double elapsed = 0;
    for (const auto& p : phases) {
        SCOPED_TRACE(p.at);
        // The times in the table count from the picture's appearance, so only the difference is
        // stepped: from 0.3 to 0.9 that is 0.6 s.
        s.h().stepSeconds(p.at - elapsed);
        elapsed = p.at;
        ASSERT_NE(picture(), nullptr);
        EXPECT_FLOAT_EQ(picture()->getPosition().x, win.width / 2);
        EXPECT_GE(picture()->getPosition().y, p.minY);
        EXPECT_LE(picture()->getPosition().y, p.maxY);
        EXPECT_GE(picture()->getScale(), p.minScale);
        EXPECT_LE(picture()->getScale(), p.maxScale);
    }
    // The last movement ends near 3.0 s, so at 3.05 s the picture is gone, but the dialog has not
    // followed yet.
    s.h().stepSeconds(3.05 - elapsed);
    EXPECT_EQ(picture(), nullptr);
    EXPECT_EQ(openDialog(s), nullptr);
}

TEST(BlockSceneGameOver, AReadyInterstitialIsShownAndItsTimeStored) {
    BlockScene s;
    saveCrowdedGame(s);
    // Must be set before the start: otherwise the scene would request an advertisement and
    // loadScreenAd would stand in the message list as well.
    s.h().host().setInterstitialAdReady(true);
    // A fixed clock lets the stored time be compared exactly.
    engine::sys::install({.time = [] { return std::time_t{1700000000}; }});
    s.start();
    s.dropOnCell(0, 0, 0);
    // Just past the end of the picture, which comes about 3.2 s after the judgement.
    s.h().stepSeconds(3.3);
    EXPECT_EQ(s.h().host().messageNames(), std::vector<std::string>{"showScreenAd"});
    EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(), 1700000000);
}

TEST(BlockSceneGameOver, ConfirmStartsANewGameAndCancelKeepsTheEndedBoard) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        BlockScene s;
        saveCrowdedGame(s);
        // A best score different from 0 shows below that erasing the game leaves the record alone.
        s.data().setHighScore(400);
        Game1010Layer* layer = &s.start();
        s.dropOnCell(0, 0, 0);
        s.h().stepSeconds(4.0);
        NoCoinsLayout* dialog = openDialog(s);
        ASSERT_NE(dialog, nullptr);
        // Draws for the tray of a new game, shapes 1, 2 and 3. The ended game was restored from
        // the store and took its tray from there.
        s.queueDraws({{0, 1}, {0, 2}, {0, 3}});
        s.h().clearSounds();
        ASSERT_TRUE(s.h().tap(confirm ? "btnConfirm" : "btnCancel"));
        s.h().stepFrames(1);
        EXPECT_EQ(openDialog(s), nullptr);
        // Both answers erase the saved game and the record mark; only the confirm button also
        // replaces the scene.
        EXPECT_EQ(s.data().getSavedMap(), "");
        EXPECT_EQ(s.data().getSavedScore(), 0);
        EXPECT_FALSE(s.data().hasShownBreakRecord());
        EXPECT_EQ(s.data().getHighScore(), 400);
        if (confirm) {
            Game1010Layer& fresh = s.layer();
            EXPECT_NE(&fresh, layer);
            EXPECT_FALSE(fresh.isGameOver());
            EXPECT_EQ(fresh.getScore(), 0);
            // Cell (2, 0) is filled in the crowded map, so an empty cell here proves a new board,
            // and a square in the other branch proves the old one.
            EXPECT_EQ(fresh.getGridItem(2, 0), nullptr);
            EXPECT_EQ(s.trayPieces().size(), 3u);
        } else {
            EXPECT_EQ(&s.layer(), layer);
            EXPECT_TRUE(layer->isGameOver());
            EXPECT_NE(layer->getGridItem(2, 0), nullptr);
            // The two 3 x 3 squares that never fitted are still in the tray.
            EXPECT_EQ(s.trayPieces().size(), 2u);
        }
    }
}

TEST(BlockSceneGameOver, PauseAfterTheEndDoesNotSave) {
    BlockScene s;
    endCrowdedGame(s);
    // A marker text no game would write: if pausing saved the ended game, it would be overwritten.
    s.data().setSavedMap("untouched");
    s.h().clearSounds();
    ASSERT_TRUE(s.h().tap("btnPause"));
    EXPECT_EQ(s.h().playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    EXPECT_EQ(s.data().getSavedMap(), "untouched");
}

TEST(BlockSceneGameOver, ATrayPieceStillPicksUpAfterTheEnd) {
    BlockScene s;
    Game1010Layer& layer = endCrowdedGame(s);
    Block1010* square = s.pieceInSlot(1);
    // The press comes right after the end, before the dialog opens. Once the dialog is there, the
    // same touch no longer reaches the board.
    s.h().press(s.grabPoint(square));
    s.h().stepFrames(1);
    EXPECT_EQ(layer.getDraggingBlock(), square);
}

TEST(BlockSceneGameOver, ARestoredGameWithoutAFittingPieceEndsOnceTheSceneIsBuilt) {
    BlockScene s;
    // Slot 0 is empty, so only the two 3 x 3 squares remain, and they do not fit even while (0, 0)
    // is still a hole.
    s.saveGame(20, block_test::crowdedMap(), {"", "18,2", "18,3"});
    Game1010Layer& layer = s.start();
    EXPECT_TRUE(layer.isGameOver());
    // Nothing was dropped, so the sound of a placed piece must be missing here.
    EXPECT_EQ(s.h().playedSounds(), std::vector<std::string>{"sounds/gameover-short.mp3"});
    s.h().stepSeconds(4);
    NoCoinsLayout* dialog = openDialog(s);
    ASSERT_NE(dialog, nullptr) << "the fail dialog offers a new game";
    EXPECT_EQ(dialog->getContentLabel()->getString(), "No more moves!\nStart a new game?");
    EXPECT_EQ(s.data().getSavedMap(), block_test::crowdedMap()) << "kept until a button erases it";
}

TEST(BlockSceneGameOver, ARestoredGameWithAFittingPieceGoesOn) {
    BlockScene s;
    s.saveGame(20, block_test::crowdedMap(), {"0,1", "18,2", "18,3"});
    Game1010Layer& layer = s.start();
    // Longer than the whole ending takes up to the open dialog, so a late judgement would show as
    // well.
    s.h().stepSeconds(4);
    EXPECT_FALSE(layer.isGameOver());
    EXPECT_EQ(openDialog(s), nullptr);
}

TEST(BlockSceneGameOver, APieceThatFitsOnlyInTheLastColumnOrRowKeepsTheGameGoing) {
    const struct {
        const char* pair;  // standing or lying pair
        // The two cells of the pair's hole; the first is the lower or left one, where the piece's
        // box corner goes.
        std::pair<int, int> first, second;
    } cases[] = {{"2,2", {9, 4}, {9, 5}}, {"1,2", {4, 9}, {5, 9}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        BlockScene s;
        // The single square fills (0, 0) without completing a line; then the pair fits only
        // in its two holes at the edge.
        s.saveGame(0, fullMapExcept({{0, 0}, {1, 0}, {0, 1}, c.first, c.second}),
                   {"0,1", c.pair, ""});
        Game1010Layer& layer = s.start();
        // Fills the corner so that the pair cannot go there. The holes left at (1, 0) and (0, 1)
        // touch only diagonally and cannot take a pair either.
        s.dropOnCell(0, 0, 0);
        s.h().stepSeconds(0.6);
        EXPECT_FALSE(layer.isGameOver());
        // Dropping on the first cell must fill the second too: a standing pair put on (9, 4) also
        // covers (9, 5).
        s.dropOnCell(1, c.first.first, c.first.second);
        EXPECT_NE(layer.getGridItem(c.second.first, c.second.second), nullptr);
    }
}

TEST(BlockSceneRestart, PlayAgainErasesTheGameAndStartsANewScene) {
    BlockScene s;
    s.data().setHighScore(77);
    s.saveGame(30, block_test::crowdedMap(), {"0,1", "", ""});
    Game1010Layer* old = &s.start();
    s.h().pressBack();  // the back key does nothing in the block mode
    EXPECT_EQ(&s.layer(), old);
    Game1010Layer::playAgain();
    // The new scene is looked up only after a frame has run, since the change of scene needs one.
    s.h().stepFrames(1);
    Game1010Layer& fresh = s.layer();
    EXPECT_NE(&fresh, old);
    EXPECT_EQ(fresh.getScore(), 0);
    EXPECT_EQ(fresh.getHighScore(), 77);
    // This cell was filled in the crowded map, so the old squares were not carried over.
    EXPECT_EQ(fresh.getGridItem(2, 0), nullptr);
    EXPECT_EQ(s.trayPieces().size(), 3u);
    EXPECT_FALSE(s.data().hasShownBreakRecord());
    // The old layer took its touch listener with it: only the new layer hears the next touch.
    s.h().press(s.grabPoint(s.pieceInSlot(0)));
    s.h().stepFrames(1);
    EXPECT_EQ(fresh.getDraggingBlock(), s.pieceInSlot(0));
}

}  // namespace
