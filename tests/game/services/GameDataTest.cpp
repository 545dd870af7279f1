// The settings and economy store over a fresh temporary key-value store: defaults, the kinds of
// the stored values, clamping of the balance and what the coin observers hear.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "engine/storage/KeyValueStore.h"
#include "services/GameData.h"

namespace {

using engine::KeyValueStore;

// Each test drives the GameData singleton and then looks at the KeyValueStore singleton behind it,
// so key names and value kinds are checked along with the getters. The fixture holds the harness,
// and its two accessors fetch the singletons at each use. RecordingObserver gathers the coin
// notifications in call order, which lets a test compare what was told with what was stored.
// Observers are locals registered by raw pointer, so a test has them off the list before they go
// out of scope.
struct RecordingObserver : GameDataChangeNotify {
    std::vector<std::pair<int, int>> changes;  // (delta, reason)
    void onCoinsChanged(int delta, int reason) override { changes.emplace_back(delta, reason); }
};

class GameDataTest : public ::testing::Test {
  protected:
    GameData& data() { return *GameData::getInstance(); }
    KeyValueStore& store() { return KeyValueStore::instance(); }
    // GoogleTest makes a new fixture object for each test, so the harness starts and ends with
    // that test.
    testing_support::GameHarness harness_;
};

TEST_F(GameDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(data().getCoins(), 30);
    EXPECT_TRUE(data().isMusicOn());
    EXPECT_TRUE(data().isSoundOn());
    EXPECT_TRUE(data().isSingleTap());
    EXPECT_FALSE(data().isNotifyOn());
    EXPECT_FALSE(data().isSessionContinueAwarded());
    EXPECT_FALSE(data().isHinted(0));
    EXPECT_EQ(data().getAppLang(), "");
    for (int value :
         {data().getScore(), data().getLastScore(), data().getHighScore(), data().getMaxLevel(),
          data().getSessionCoinsRewardCount(), data().getLastShowAdTime()}) {
        EXPECT_EQ(value, 0);
    }
}

TEST_F(GameDataTest, EachValueLivesUnderItsKeyWithItsKind) {
    struct IntCase {
        const char* key;
        void (GameData::*set)(int);
        int (GameData::*get)() const;
    };
    const IntCase ints[] = {
        {"score", &GameData::setScore, &GameData::getScore},
        {"lasc", &GameData::setLastScore, &GameData::getLastScore},
        {"highscore", &GameData::setHighScore, &GameData::getHighScore},
        {"ml", &GameData::setMaxLevel, &GameData::getMaxLevel},
        {"SessionCoinsRewardCount", &GameData::setSessionCoinsRewardCount,
         &GameData::getSessionCoinsRewardCount},
        {"adt", &GameData::setLastShowAdTime, &GameData::getLastShowAdTime},
    };
    // Raised before each set, so every key gets its own number, from 1001 for "score" to 1006 for
    // "adt".
    int value = 1000;
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        (data().*c.set)(++value);
        // The fallback of -1 equals none of the expected numbers, so a value stored under another
        // key fails here.
        EXPECT_EQ(store().getInt(c.key, -1), value);
        store().setInt(c.key, value + 7);  // a getter reads the store, not a copy
        EXPECT_EQ((data().*c.get)(), value + 7);
    }

    struct BoolCase {
        const char* key;
        bool defaultValue;
        void (GameData::*set)(bool);
        bool (GameData::*get)() const;
    };
    const BoolCase bools[] = {
        {"music", true, &GameData::setMusicOn, &GameData::isMusicOn},
        {"sound", true, &GameData::setSoundOn, &GameData::isSoundOn},
        {"notify", false, &GameData::setNotifyOn, &GameData::isNotifyOn},
        {"singleTap", true, &GameData::setSingleTap, &GameData::isSingleTap},
    };
    // Each switch is set to the opposite of its default. The store read falls back to the default,
    // so a missing "music" would give true where false is expected.
    for (const auto& c : bools) {
        SCOPED_TRACE(c.key);
        (data().*c.set)(!c.defaultValue);
        EXPECT_EQ(store().getBool(c.key, c.defaultValue), !c.defaultValue);
        EXPECT_EQ((data().*c.get)(), !c.defaultValue);
    }

    data().setAppLang("pt");
    EXPECT_EQ(store().getString("appLang", ""), "pt");
}

TEST_F(GameDataTest, ContinueFlagIsAnIntegerReadAsAboveZero) {
    data().setSessionContinueAwarded(true);
    EXPECT_EQ(store().getInt("adCount", -1), 1);
    // 5 is not a value the setter wrote here; it shows that the getter tests for above zero and
    // not for exactly 1.
    store().setInt("adCount", 5);
    EXPECT_TRUE(data().isSessionContinueAwarded());
    data().setSessionContinueAwarded(false);
    // With -1 as the fallback, a stored 0 can be told from a key that is not there.
    EXPECT_EQ(store().getInt("adCount", -1), 0);
    EXPECT_FALSE(data().isSessionContinueAwarded());
}

TEST_F(GameDataTest, HintsUseTheNumberedKeyAndTakeTheFlagFirst) {
    // Bool and int convert into each other without an error, so arguments taken in the other order
    // would still compile and mark hint 1. The two checks on hint 1 below would catch that.
    data().setIsHinted(true, 12);
    EXPECT_TRUE(store().getBool("hint-12", false));
    EXPECT_TRUE(data().isHinted(12));
    EXPECT_FALSE(data().isHinted(1));
    EXPECT_FALSE(store().has("hint-1"));
}

TEST_F(GameDataTest, BalanceIsClampedAtZeroAndObserversHearTheRequestedDelta) {
    RecordingObserver first, second;
    data().addGameDataChangeNotify(&first);
    data().addGameDataChangeNotify(&second);

    data().setCoins(3);
    // 3 - 5 would be -2, so the balance stops at 0, while the observers are still told -5. The
    // next 50 counts from the clamped 0 and gives 50, not 48.
    data().addCoins(-5, 1);
    EXPECT_EQ(data().getCoins(), 0);
    EXPECT_EQ(store().getInt("prop", -1), 0);
    data().addCoins(50, 2);
    EXPECT_EQ(data().getCoins(), 50);

    // Both observers must hold the same pairs in the same order, with the reason passed on
    // unchanged.
    const std::vector<std::pair<int, int>> expected = {{-5, 1}, {50, 2}};
    EXPECT_EQ(first.changes, expected);
    EXPECT_EQ(second.changes, expected);

    data().removeGameDataChangeNotify(&first);
    data().removeGameDataChangeNotify(&second);
}

TEST_F(GameDataTest, SetCoinsClampsAndTellsNobody) {
    RecordingObserver observer;
    data().addGameDataChangeNotify(&observer);
    // Setting has its own clamp: -7 is stored as 0, and neither this call nor the next reaches the
    // observer.
    data().setCoins(-7);
    EXPECT_EQ(store().getInt("prop", -1), 0);
    data().setCoins(12);
    EXPECT_EQ(data().getCoins(), 12);
    EXPECT_TRUE(observer.changes.empty());
    data().removeGameDataChangeNotify(&observer);
}

TEST_F(GameDataTest, AddCoinsWithoutObserversOnlyChangesTheBalance) {
    data().addCoins(50, 2);
    // The default balance of 30 plus 50.
    EXPECT_EQ(data().getCoins(), 80);
}

TEST_F(GameDataTest, DuplicatesAreToldTwiceAndOneRemovalLeavesOne) {
    RecordingObserver observer;
    data().addGameDataChangeNotify(&observer);
    data().addGameDataChangeNotify(&observer);
    data().addGameDataChangeNotify(nullptr);  // an empty entry is skipped

    // The observer holds two entries, so one change is recorded twice. After one removal the next
    // change adds one record, making 3, and once both entries are gone the count stays at 3.
    data().addCoins(1, 1);
    EXPECT_EQ(observer.changes.size(), 2u);

    data().removeGameDataChangeNotify(&observer);
    data().addCoins(1, 1);
    EXPECT_EQ(observer.changes.size(), 3u);

    data().removeGameDataChangeNotify(&observer);
    data().removeGameDataChangeNotify(&observer);  // not in the list any more: ignored
    data().removeGameDataChangeNotify(nullptr);
    data().addCoins(1, 1);
    EXPECT_EQ(observer.changes.size(), 3u);
}

// A screen that goes away while it is told (it removes itself, or a later one) must not be
// called afterwards, and the others must still hear the change.
TEST_F(GameDataTest, ObserverRemovedDuringTheWalkIsNotCalledAgain) {
    RecordingObserver last;
    struct RemovesLast : GameDataChangeNotify {
        GameDataChangeNotify* victim = nullptr;
        int calls = 0;
        // Changes the list while addCoins is still walking it: this entry goes first, then the
        // victim, which is registered later and has not had its turn yet.
        void onCoinsChanged(int, int) override {
            ++calls;
            GameData::getInstance()->removeGameDataChangeNotify(this);
            GameData::getInstance()->removeGameDataChangeNotify(victim);
        }
    } remover;
    remover.victim = &last;
    RecordingObserver middle;
    data().addGameDataChangeNotify(&remover);
    data().addGameDataChangeNotify(&middle);
    data().addGameDataChangeNotify(&last);

    // The remover is told first and takes itself and last off the list, then middle is told. The
    // second change finds only middle, hence 1 call, 2 records and none for last.
    data().addCoins(2, 1);
    data().addCoins(3, 1);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(middle.changes.size(), 2u);
    EXPECT_TRUE(last.changes.empty());
    // The other two entries were removed during the walk, so only middle is left to take off.
    data().removeGameDataChangeNotify(&middle);
}

}  // namespace
