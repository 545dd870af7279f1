// The main menu's notes under its mode buttons: each mode's best score, and the mark of a saved
// game exactly where entering the mode continues one.
#include <gtest/gtest.h>

#include <string>

#include "Game1010/Block1010GameData.h"
#include "Game5/Game5Data.h"
#include "GameHarness.h"
#include "MainScene.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "services/GameData.h"

namespace {

// Stores scores and saved games, then opens the menu and reads the notes it made from them; the
// order matters, as the menu has to find the data when it is built. The three scores differ, so a
// note under the wrong button fails. Both classic flags are written in each case, even when false.
// A classic game is marked only when saved and not failed: with saved and fail both true the mark
// must be absent. For the other modes one stored next block, or a board string, is enough for a
// mark.
TEST(MenuModeNotes, BestScoresAndSavedGameMarks) {
    const struct {
        const char* what;
        bool classicSaved, classicFailed, blockSaved, linesSaved;
    } cases[] = {
        {"nothing saved", false, false, false, false},
        {"every mode saved", true, false, true, true},
        {"a failed classic run starts afresh", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::GameHarness h;
        GameData::getInstance()->setHighScore(12840);
        Block1010GameData::getInstance()->setHighScore(1250);
        Game5Data::getInstance()->setHighScore(340);
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        store.setBool("saved", c.classicSaved);
        store.setBool("fail", c.classicFailed);
        if (c.blockSaved)
            Block1010GameData::getInstance()->setSavedNextBlock(1, "3,2");
        if (c.linesSaved)
            Game5Data::getInstance()->setBoardStr("1,2,3");
        engine::Runtime::instance().runWithScene(MainScene::scene());
        h.stepFrames(1);
        EXPECT_EQ(h.labelText("lbBestbtnClassic"), "Best: 12840");
        EXPECT_EQ(h.labelText("lbBestbtnBlock"), "Best: 1250");
        EXPECT_EQ(h.labelText("lbBestbtnLines"), "Best: 340");
        EXPECT_EQ(h.find("markSavedbtnClassic") != nullptr, c.classicSaved && !c.classicFailed);
        EXPECT_EQ(h.find("markSavedbtnBlock") != nullptr, c.blockSaved);
        EXPECT_EQ(h.find("markSavedbtnLines") != nullptr, c.linesSaved);
    }
}

}  // namespace
