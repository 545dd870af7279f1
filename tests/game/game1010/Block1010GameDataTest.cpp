// The block store over a fresh temporary key-value store: keys, defaults and kinds.
#include <gtest/gtest.h>

#include "Game1010/Block1010GameData.h"
#include "GameHarness.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

// gtest builds a new fixture for each test and with it a new harness, so nothing saved by one test
// is there for the next, although both accessors return shared instances.
class Block1010GameDataTest : public ::testing::Test {
  protected:
    Block1010GameData& data() { return *Block1010GameData::getInstance(); }
    KeyValueStore& store() { return KeyValueStore::instance(); }
    testing_support::GameHarness harness_;
};

TEST_F(Block1010GameDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(data().getHighScore(), 0);
    // The one default that is not zero or empty: with nothing saved, the record counts as already
    // shown.
    EXPECT_TRUE(data().hasShownBreakRecord());
    EXPECT_EQ(data().getSavedScore(), 0);
    EXPECT_EQ(data().getSavedMap(), "");
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(data().getSavedNextBlock(slot), "");
}

TEST_F(Block1010GameDataTest, EveryValueLivesUnderItsKey) {
    data().setHighScore(321);
    data().setHasShownBreakRecord(false);
    data().setSavedScore(45);
    data().setSavedMap("map");
    data().setSavedNextBlock(0, "1,2");
    data().setSavedNextBlock(2, "18,4");
    // Each fallback differs from the value written, so a value stored under another key shows up
    // as -1, true or "?" instead of passing by chance.
    EXPECT_EQ(store().getInt("g1010_highscore", -1), 321);
    EXPECT_FALSE(store().getBool("g1010_shownbreakrecord", true));
    EXPECT_EQ(store().getInt("g1010_savescore", -1), 45);
    EXPECT_EQ(store().getString("g1010_savedmap", "?"), "map");
    EXPECT_EQ(store().getString("g1010_savednextblock_0", "?"), "1,2");
    // Slot 1 was never set, and its fallback proves that writing slots 0 and 2 left it alone.
    EXPECT_EQ(store().getString("g1010_savednextblock_1", "?"), "?");
    EXPECT_EQ(store().getString("g1010_savednextblock_2", "?"), "18,4");
    EXPECT_EQ(data().getSavedNextBlock(2), "18,4");
    // The shared settings keep their own keys.
    EXPECT_FALSE(store().has("highscore"));
}

}  // namespace
