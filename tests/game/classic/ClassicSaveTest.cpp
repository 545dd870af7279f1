// Saving and resuming through the harness: the round trip of a board, the rows of the entry
// table (new run, resume, stage afresh, failed run), the continues of the offer, and damaged
// board texts.
#include <gtest/gtest.h>

#include "AlertLayout.h"
#include "ClassicSceneSupport.h"
#include "MainScene.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::store;
using classic_tests::storeRun;

// No two equal colours touch, neither along the bottom row nor between the two stars on top and
// their neighbours, so a run stored with this board has no move and its stage ends without a tap.
const std::vector<std::string> kTwelveLeft = {"10", "0101010101"};

TEST(ClassicSave, PauseSavesTheBoardAndAResumeRebuildsIt) {
    const std::vector<std::string> board = {"0", "1", "2340", "0023401234"};
    // Declared outside the block so that the text outlives the first scene; the second scene gets
    // the run only through what is written to the store below.
    std::string saved;
    {
        ClassicScene t;
        storeRun(board, 4, 12345);
        GameScene* scene = t.start(true);
        // Rebuilt: the saved colours in their cells, no fill.
        EXPECT_EQ(t.rows(4), (std::vector<std::string>{"0.........", "1.........", "2340......",
                                                       "0023401234"}));
        EXPECT_EQ(scene->board().columnHeights()[0], 4);
        // The stage is counted from 0 in the store and from 1 on screen, so stage 4 reads "5".
        EXPECT_EQ(t.h().labelText("lblStage"), "5");
        EXPECT_EQ(t.h().labelText("lblScore"), "12345");
        // Twenty frames are enough to tell: a fill drops its first stars in its ninth frame.
        t.h().stepFrames(20);
        EXPECT_EQ(scene->getFallingColumnCount(4), 0) << "no fill runs";
        // Stage and board are overwritten first, so the values read after the press can only come
        // from the save that the pause makes, not from storeRun.
        store().setInt("stage", 0);
        store().setString("board", "");
        ASSERT_TRUE(t.h().tap("btnPause"));
        saved = store().getString("board", "");
        EXPECT_EQ(store().getInt("stage", -1), 4);
        EXPECT_EQ(GameData::getInstance()->getScore(), 12345);
        EXPECT_EQ(saved, boardToString(classic_tests::cellsFromRows(board)));
    }
    ClassicScene again;
    classic_tests::store().setBool("saved", true);
    store().setInt("stage", 4);
    store().setInt("score", 12345);
    store().setString("board", saved);
    GameScene* scene = again.start(true);
    EXPECT_EQ(again.rows(4),
              (std::vector<std::string>{"0.........", "1.........", "2340......", "0023401234"}));
    // Counted from the rows above: column 0 holds 0, 2, 1, 0 from the bottom, columns 1 to 3 hold
    // two stars each, and the rest only their star of the bottom row.
    EXPECT_EQ(scene->board().columnHeights(),
              (std::array<int, kBoardWidth>{4, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(scene->getStage(), 4);
    EXPECT_EQ(scene->getScore(), 12345);
}

// Every cell of the board as the scene shows it, bottom row first.
BoardCells sceneCells(GameScene* scene) {
    BoardCells cells;
    // Cells run row by row from the bottom left, so index 23 is column 3 of row 2. This is the
    // order of BoardCells, which lets the result be compared directly with boardFromString and
    // cellsFromRows.
    for (int i = 0; i < kNumTotalGems; ++i)
        cells[i] = scene->getGemType(i % kBoardWidth, i / kBoardWidth);
    return cells;
}

// The pause button is enabled in the frame the fill ends, when the last stars are made but have
// not landed. A save taken then has to record each star in the cell it will reach, or the resumed
// board would differ from the one the player went on to see.
TEST(ClassicSave, TheSaveAtTheEndOfTheFillHoldsTheStarsStillFalling) {
    std::string saved;
    BoardCells settled;
    {
        ClassicScene t;
        GameScene* scene = t.start(false);
        auto* pause = dynamic_cast<engine::PushButton*>(t.h().find("btnPause"));
        // The limit of 600 frames only keeps a fill that never ends from hanging the test; the
        // assertion after the loop reports that case.
        for (int i = 0; i < 600 && !pause->isEnabled(); ++i)
            t.h().stepFrames(1);
        ASSERT_TRUE(pause->isEnabled()) << "the fill ended";
        EXPECT_FALSE(scene->board().isSettled()) << "the last stars are still in flight";
        saved = store().getString("board", "");
        t.settle();
        settled = sceneCells(scene);
    }
    EXPECT_EQ(boardFromString(saved), settled) << "the board the player sees a moment later";
    ClassicScene again;
    store().setBool("saved", true);
    store().setString("board", saved);
    GameScene* scene = again.start(true);
    EXPECT_EQ(sceneCells(scene), settled);
    EXPECT_EQ(scene->board().columnHeights(),
              (std::array<int, kBoardWidth>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
}

TEST(ClassicSave, APauseWhileStarsFallSavesWhereTheyLand) {
    // The two 0s go; the stars above them are lifted a frame later and fall two cells, and the
    // 1s keep a move on the board so that the stage goes on.
    const std::vector<std::string> board = {"3", "2", "1", "01", "01"};
    // The frame counts pause before any frame has run, just after the stars are lifted, and in
    // mid-fall. The text must be the same each time: column 0 is 0, 0, 1, 2, 3 from the bottom and
    // keeps 1, 2, 3 beside the two 1s of column 1.
    for (int frames : {0, 1, 4}) {
        std::string saved;
        {
            ClassicScene t;
            storeRun(board, 2, 100);
            GameScene* scene = t.start(true);
            t.tapCell(0, 0);
            t.h().stepFrames(frames);
            ASSERT_TRUE(t.h().tap("btnPause"));
            saved = store().getString("board", "");
            // With 0 frames the condition is false whatever the board says, as nothing has been
            // lifted yet; for 1 and 4 it proves that the pause really caught stars in flight.
            EXPECT_FALSE(frames > 0 && scene->board().isSettled()) << frames;
        }
        EXPECT_EQ(boardFromString(saved), classic_tests::cellsFromRows({"3", "21", "11"}))
            << "paused " << frames << " frames after the tap";
    }
}

TEST(ClassicSave, APauseWhileAColumnClosesSavesTheShiftedColumns) {
    // Column 0 goes whole and closes; column 1 loses its 0s too, so its stars are in flight
    // while the column moves into the place of column 0.
    const std::vector<std::string> board = {"02", "02", "00", "01", "01"};
    // The tap takes six 0s: all five of column 0 and the one in row 2 of column 1. What is left of
    // column 1 is 1, 1, 2, 2 from the bottom, and it ends up in column 0, so each pause must save
    // that single column.
    for (int frames : {0, 1, 3, 8}) {
        std::string saved;
        BoardCells settled;
        {
            ClassicScene t;
            storeRun(board, 2, 100);
            GameScene* scene = t.start(true);
            t.tapCell(0, 0);
            t.h().stepFrames(frames);
            ASSERT_TRUE(t.h().tap("btnPause"));
            // Read before the second press and before settling, so the text is what was stored in
            // the middle of the move; the settled board is taken afterwards from the same scene
            // for comparison.
            saved = store().getString("board", "");
            t.h().tap("btnPause");
            t.settle();
            settled = sceneCells(scene);
        }
        EXPECT_EQ(boardFromString(saved), classic_tests::cellsFromRows({"2", "2", "1", "1"}))
            << "paused " << frames << " frames after the tap";
        ClassicScene again;
        store().setBool("saved", true);
        store().setString("board", saved);
        GameScene* scene = again.start(true);
        again.settle();
        EXPECT_EQ(sceneCells(scene), classic_tests::cellsFromRows({"2", "2", "1", "1"})) << frames;
        // Closes the circle: the run that was paused and played on, and the run rebuilt from its
        // saved text, come to rest on the same cells.
        EXPECT_EQ(settled, sceneCells(scene)) << frames;
    }
}

TEST(ClassicSave, NothingIsSavedWhileThePauseButtonIsDisabled) {
    ClassicScene t;
    GameScene* scene = t.start(false);
    t.h().stepFrames(30);  // in the fill
    // Called directly, since a press on the disabled button would not show that save() itself
    // refuses. Neither the flag nor a board text may appear, or a half-made board could be
    // resumed.
    scene->save();
    EXPECT_FALSE(store().getBool("saved", false));
    EXPECT_FALSE(store().has("board"));
}

TEST(ClassicSave, EntryStartsANewRunResumesOrStartsTheStageAfresh) {
    // The four flags from saved to resume are the input; rebuilt, stage and score are what the
    // scene must show after its entry.
    struct Case {
        const char* what;
        bool saved;
        bool withBoard;
        bool fail;
        bool resume;
        bool rebuilt;
        int stage, score;
    };
    const std::vector<Case> cases = {
        {"saved board, resume", true, true, false, true, true, 3, 5000},
        {"saved board, no resume", true, true, false, false, false, 0, 0},
        {"saved without board, resume", true, false, false, true, false, 3, 5000},
        {"not saved, resume (a continue)", false, false, false, true, false, 3, 5000},
        {"not saved, no resume", false, false, false, false, false, 0, 0},
        {"failed, resume", true, true, true, true, false, 0, 0},
        {"failed, no resume", false, true, true, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        ClassicScene t;
        storeRun({"0011223344"}, 3, 5000);
        // storeRun writes a complete run first, then each case changes only the flags and the
        // board text it is about; stage 3 and score 5000 stay stored in every case, so a result of
        // 0 means that the entry reset them.
        store().setBool("saved", c.saved);
        store().setBool("fail", c.fail);
        store().setBool("newHighScoreAwarded", true);
        GameData::getInstance()->setSessionContinueAwarded(true);
        if (!c.withBoard)
            store().setString("board", "");
        GameScene* scene = t.start(c.resume);
        // Ten stars count as a full board here: a rebuilt board needs no fill, however few stars
        // it has, while a board waiting for its fill is not full and its cell (0, 0) is still
        // empty.
        EXPECT_EQ(scene->board().isBoardFull(), c.rebuilt) << c.what;
        EXPECT_EQ(scene->getGemType(0, 0), c.rebuilt ? 0 : kCellEmpty) << c.what;
        EXPECT_EQ(scene->getStage(), c.stage) << c.what;
        EXPECT_EQ(scene->getScore(), c.score) << c.what;
        // The default is true, so a missing key fails the check: the entry has to write false,
        // also after a failed run.
        EXPECT_FALSE(store().getBool("fail", true)) << c.what;
        // A failed run is new even when resume is asked for. A resume without a saved board is not
        // new: it fills the board afresh but keeps stage 3, score 5000 and both awards, which is
        // what a continue relies on.
        const bool newRun = c.fail || !c.resume;
        EXPECT_EQ(GameData::getInstance()->isSessionContinueAwarded(), !newRun) << c.what;
        EXPECT_EQ(store().getBool("newHighScoreAwarded", false), !newRun) << c.what;
    }
}

TEST(ClassicSave, DamagedBoardTextsRebuildWithoutHolesOrStrayColours) {
    struct Case {
        std::string text;
        std::vector<std::string> rows;  // two rows, top first
    };
    std::string hundredOnes;
    for (int i = 0; i < 100; ++i)
        hundredOnes += "1,";
    // Read, stacked from row 0, then the empty columns close in the first frame.
    const std::vector<Case> cases = {
        {"x,1,2,,7,-5,3", {"..........", "123......."}},
        {"-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,4,4", {"..........", "44........"}},
        {hundredOnes + "2,2,2,", {"1111111111", "1111111111"}},
        {std::string("3\0,4", 4), {"..........", "4........."}},
        {"99999999999999999999999,0,0", {"..........", "00........"}},
    };
    for (const auto& c : cases) {
        ClassicScene t;
        storeRun({});
        store().setString("board", c.text);
        GameScene* scene = t.start(true);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(t.rows(2), c.rows) << c.text;
        // The row check covers two rows only. Here the stars of the whole column are counted, so a
        // height that disagrees with its cells shows up in any column.
        for (int col = 0; col < kBoardWidth; ++col) {
            int stars = 0;
            for (int row = 0; row < kBoardHeight; ++row)
                stars += scene->getGemType(col, row) >= 0;
            EXPECT_EQ(scene->board().columnHeights()[col], stars) << "column " << col;
        }
    }
}

// Fails stage 3 of a run (twelve stars left, far from the target) and waits for the offer.
GameScene* failStage(ClassicScene& t) {
    storeRun(kTwelveLeft, 3, 100);
    // Differs from the score of 100 on purpose: a continue that shows 90 has gone back to the
    // start of the stage, one that shows 100 has kept the failed score.
    store().setInt("stageInitScore", 90);
    GameScene* scene = t.start(true);
    t.h().stepSeconds(9);
    EXPECT_TRUE(t.h().find("layerContinue")->isVisible());
    // Both defaults are the opposite of what is expected, so a key that was never written fails
    // too.
    EXPECT_TRUE(store().getBool("fail", false));
    EXPECT_FALSE(store().getBool("saved", true));
    return scene;
}

TEST(ClassicSave, AFailedRunIsNotResumed) {
    ClassicScene t;
    failStage(t);
    engine::Runtime::instance().replaceScene(GameScene::scene(true));
    t.h().stepFrames(1);
    EXPECT_EQ(t.current()->getStage(), 0);
    EXPECT_EQ(t.current()->getScore(), 0);
    EXPECT_FALSE(t.current()->board().isBoardFull()) << "a fresh fill";
}

TEST(ClassicSave, TheCoinContinueRestartsTheStageWithItsStartingScore) {
    // The continue costs 15 coins: with 15 the balance falls to 0 and the scene is replaced, with
    // 14 the failed scene stays and an alert opens over it.
    for (int coins : {15, 14}) {
        ClassicScene t;
        GameData::getInstance()->setCoins(coins);
        GameScene* failed = failStage(t);
        ASSERT_TRUE(t.h().tap("btnContinueCoins"));
        t.h().stepFrames(1);
        if (coins < 15) {
            EXPECT_EQ(t.current(), failed);
            EXPECT_EQ(t.h().findAll<AlertLayout>().size(), 1u) << "the coin offer instead";
            continue;
        }
        ASSERT_NE(t.current(), failed);
        EXPECT_EQ(GameData::getInstance()->getCoins(), 0);
        EXPECT_EQ(t.current()->getStage(), 3);
        EXPECT_EQ(t.current()->getScore(), 90);
        EXPECT_EQ(t.h().labelText("lblStage"), "4");
        EXPECT_FALSE(t.current()->board().isBoardFull()) << "the stage starts afresh";
    }
}

TEST(ClassicSave, TheVideoContinueWorksOnceARun) {
    ClassicScene t;
    // Set before the stage fails, because the offer's video button is expected to be visible as
    // soon as the offer is up.
    t.h().host().setRewardedAdReady(true);
    failStage(t);
    auto* video = t.h().find("btnContinueVideo");
    ASSERT_TRUE(video->isVisible());
    t.h().host().clear();
    t.h().clearSounds();
    t.h().tap("btnContinueVideo");
    EXPECT_EQ(t.h().playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    // The button goes at the press, before any reward arrives; the continue itself happens only
    // when the host's callback fires.
    EXPECT_FALSE(video->isVisible());
    EXPECT_EQ(t.h().host().messageNames(), std::vector<std::string>{"startRewardVideo"});
    t.h().host().fireCallback("onAdVideoRewarded");
    t.h().stepFrames(1);
    EXPECT_TRUE(GameData::getInstance()->isSessionContinueAwarded());
    EXPECT_EQ(t.current()->getStage(), 3);
    EXPECT_EQ(t.current()->getScore(), 90);
    // The same run fails again: no video this time.
    store().setBool("saved", true);
    // The dead-end board is stored again so that the resume rebuilds it and the stage fails once
    // more; without a saved board the resume would start a fresh fill. The award survives the
    // resume, and it is what keeps the video button hidden in the second offer.
    store().setString("board", boardToString(classic_tests::cellsFromRows(kTwelveLeft)));
    engine::Runtime::instance().replaceScene(GameScene::scene(true));
    t.h().stepFrames(1);
    t.h().stepSeconds(9);
    ASSERT_TRUE(t.h().find("layerContinue")->isVisible());
    EXPECT_FALSE(t.h().find("btnContinueVideo")->isVisible());
}

TEST(ClassicSave, ANewGameFromTheOfferResetsTheRun) {
    ClassicScene t;
    // Starts above 0 so that the reset by the new game can be seen.
    GameData::getInstance()->setSessionCoinsRewardCount(2);
    GameScene* failed = failStage(t);
    // The stage has ended: the props only click.
    t.h().clearSounds();
    t.h().tap("btnBomb");
    EXPECT_EQ(failed->getSelectedProp(), -1);
    EXPECT_EQ(t.h().playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    t.h().tap("btnNewGame");
    t.h().stepFrames(1);
    EXPECT_EQ(store().getInt("stage", -1), 0);
    EXPECT_EQ(GameData::getInstance()->getScore(), 0);
    EXPECT_EQ(GameData::getInstance()->getSessionCoinsRewardCount(), 0);
    // Back on the main menu, whose classic button starts the new run.
    engine::Scene* scene = engine::Runtime::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    // The menu is looked for as the first child, since the running scene is only the container
    // that holds it.
    EXPECT_NE(dynamic_cast<MainScene*>(scene->getChildren().front().get()), nullptr);
}

}  // namespace
