/*
 * Checks what a key-value store gives back after its values have been written, replaced, removed,
 * batched or flushed, and where it keeps them. The usual path is to set values, reopen the same
 * file and read them back with defaults that differ from the expected values, so that a lost value
 * shows. The tests work on the one open store, and several also count the log records made so far.
 * Some look past the store, at the folder, a copy of the main file or a second SQLite connection,
 * to tell what is on disk from what is only in memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "StoreTestSupport.h"

using engine::KeyValueStore;
using store_test::StoreTest;
namespace fs = std::filesystem;

namespace {

// One stored value of any kind, so a table of them can be written and checked in one loop.
struct Entry {
    std::string key;
    // An empty optional means the entry is not of that kind; each entry in the table below fills
    // exactly one of the three.
    std::optional<bool> flag;
    std::optional<int> number;
    std::optional<std::string> text;
};

void write(KeyValueStore& store, const Entry& e) {
    // Asks whether a flag is present, not whether it is true, so `music` with its value false is
    // written too.
    if (e.flag) {
        EXPECT_TRUE(store.setBool(e.key, *e.flag)) << e.key;
    }
    if (e.number) {
        EXPECT_TRUE(store.setInt(e.key, *e.number)) << e.key;
    }
    if (e.text) {
        EXPECT_TRUE(store.setString(e.key, *e.text)) << e.key;
    }
}

// Each read passes a default that cannot equal the expected value, so an absent key or one of
// another kind fails instead of passing by luck.
void expectStored(KeyValueStore& store, const Entry& e) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    EXPECT_TRUE(store.has(e.key));
    if (e.flag) {
        EXPECT_EQ(store.getBool(e.key, !*e.flag), *e.flag);
    }
    if (e.number) {
        // The default is -1, or -2 when -1 is itself the expected value.
        EXPECT_EQ(store.getInt(e.key, *e.number == -1 ? -2 : -1), *e.number);
    }
    if (e.text) {
        EXPECT_EQ(store.getString(e.key, *e.text + "-default"), *e.text);
    }
}

// Covers the ends of the int range, values easily mistaken for absent ones (0, false, blank text)
// and multi-byte UTF-8. The text with a NUL is built with its length of 3, since a plain literal
// would end after "a".
const std::vector<Entry>& mixedEntries() {
    static const std::vector<Entry> entries = {
        {"sound", true, {}, {}},
        {"music", false, {}, {}},
        {"best", {}, 123456, {}},
        {"lowest", {}, INT_MIN, {}},
        {"highest", {}, INT_MAX, {}},
        {"zero", {}, 0, {}},
        {"name", {}, {}, "\xE2\x98\x86 Stella \xC3\xBC"},
        {"blank", {}, {}, ""},
        {"with-nul", {}, {}, std::string("a\0b", 3)},
        {"", {}, 7, {}},  // the empty key is a key like any other
    };
    return entries;
}

}  // namespace

TEST_F(StoreTest, ValuesOfEveryKindSurviveCloseAndReopen) {
    reopen(storePath());
    for (const auto& e : mixedEntries())
        write(store(), e);
    reopen(storePath());
    for (const auto& e : mixedEntries())
        expectStored(store(), e);
    // An ordinary close and reopen logs nothing.
    EXPECT_TRUE(engine::logRecords().empty());
}

TEST_F(StoreTest, AbsentKeysReadAsTheirDefaults) {
    reopen(storePath());
    store().setInt("present", 1);
    EXPECT_FALSE(store().has("absent"));
    // Both defaults are tried, because a store with a fixed answer would pass one of the two.
    EXPECT_TRUE(store().getBool("absent", true));
    EXPECT_FALSE(store().getBool("absent", false));
    EXPECT_EQ(store().getInt("absent", -5), -5);
    EXPECT_EQ(store().getString("absent", "fallback"), "fallback");
    EXPECT_FALSE(store().has("Present")) << "keys are case-sensitive";
}

TEST_F(StoreTest, OverwritesAndRemovalsAreWhatTheNextRunSees) {
    reopen(storePath());
    store().setInt("level", 3);
    store().setInt("level", 4);
    store().setString("switches", "old");
    // A key holds one value of one kind: after this the old text must not be found behind the
    // flag, so getString below falls back to "none".
    store().setBool("switches", true);  // another kind replaces the value
    store().setInt("gone", 9);
    store().remove("gone");
    // Removing a key that is not there must leave the others as they are.
    store().remove("never-there");
    reopen(storePath());
    EXPECT_EQ(store().getInt("level", 0), 4);
    EXPECT_TRUE(store().getBool("switches", false));
    EXPECT_EQ(store().getString("switches", "none"), "none");
    EXPECT_FALSE(store().has("gone"));
    EXPECT_EQ(store().getInt("gone", -1), -1);
}

// A flag reads as the int 1 or 0, and an int as a flag that is true unless it is 0. Text is never
// converted: "1" gives the defaults false and -1, and numbers and flags read as text give
// "default". The cases share the key `k`, so each one also replaces the kind before it.
TEST_F(StoreTest, ReadsOfAnotherKindFollowTheDocumentedRules) {
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&)> set;
        bool asBool;         // read with default false
        int asInt;           // read with default -1
        std::string asText;  // read with default "default"
    };
    const std::vector<Case> cases = {
        {"bool true", [](KeyValueStore& s) { s.setBool("k", true); }, true, 1, "default"},
        {"bool false", [](KeyValueStore& s) { s.setBool("k", false); }, false, 0, "default"},
        {"int 5", [](KeyValueStore& s) { s.setInt("k", 5); }, true, 5, "default"},
        {"int 0", [](KeyValueStore& s) { s.setInt("k", 0); }, false, 0, "default"},
        {"string \"1\"", [](KeyValueStore& s) { s.setString("k", "1"); }, false, -1, "1"},
    };
    reopen(storePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(store());
        EXPECT_EQ(store().getBool("k", false), c.asBool);
        EXPECT_EQ(store().getInt("k", -1), c.asInt);
        EXPECT_EQ(store().getString("k", "default"), c.asText);
    }
}

TEST_F(StoreTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "a; DROP TABLE entries; --",
        "' OR '1'='1",
        "x'); DELETE FROM entries; --",
        "%_\\",
        "?1",
        "key\nwith\nlines",
    };
    reopen(storePath());
    store().setInt("plain", 42);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The value carries a quote and a comment mark as well, so values are tested along with
        // keys.
        ASSERT_TRUE(store().setString(keys[i], "value of " + keys[i] + "'; --"));
    }
    reopen(storePath());
    for (const auto& key : keys) {
        EXPECT_EQ(store().getString(key, "missing"), "value of " + key + "'; --") << key;
    }
    EXPECT_EQ(store().getInt("plain", 0), 42);
    // "it" is what would be left of "it's" if the key were cut at its quote.
    EXPECT_FALSE(store().has("it"));
    // Pasted into a DELETE statement, this key would make the condition true for every row; the
    // two checks at the end show that the other rows are still there.
    store().remove("' OR '1'='1");
    EXPECT_FALSE(store().has("' OR '1'='1"));
    EXPECT_TRUE(store().has("it's")) << "removing one key removed others";
    EXPECT_TRUE(store().has("plain"));
}

TEST_F(StoreTest, FlushLeavesTheValuesInTheMainFileAlone) {
    reopen(storePath());
    store().setString("after-flush", "in the main file");
    // Until a checkpoint, a committed value may sit only in the -wal file, which the copy below
    // leaves out.
    store().flush();
    // A copy of the main file without its write-ahead log must hold the value.
    std::string copy = dir_.file("copy.sqlite");
    fs::copy_file(storePath(), copy);
    KeyValueStore::close();
    ASSERT_TRUE(KeyValueStore::open(copy));
    EXPECT_EQ(store().getString("after-flush", ""), "in the main file");
}

TEST_F(StoreTest, UseBeforeOpenKeepsValuesInMemoryWithOneWarning) {
    store().setInt("a", 1);
    store().setBool("b", true);
    EXPECT_EQ(store().getInt("a", 0), 1);
    EXPECT_TRUE(store().getBool("b", false));
    // An empty path is how the store tells that no file stands behind it.
    EXPECT_EQ(store().path(), "");
    // Four calls came before open, but only one warning is logged.
    ASSERT_EQ(engine::logRecords().size(), 1u);
    EXPECT_EQ(engine::logRecords()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(engine::logRecords()[0].text.find("before KeyValueStore::open"), std::string::npos);
}

TEST_F(StoreTest, OpenMakesMissingFoldersAndReportsWhereTheStoreLives) {
    std::string nested = dir_.file("a/b/c/store.sqlite");
    ASSERT_TRUE(KeyValueStore::open(nested));
    EXPECT_EQ(store().path(), nested);
    store().setInt("x", 1);
    EXPECT_TRUE(fs::exists(nested));
}

TEST_F(StoreTest, AnEmptyFileIsAnEmptyStoreAndIsNotMovedAside) {
    // SQLite takes a file of zero bytes for a new, empty database, so it must not be treated as
    // damaged.
    std::string path = dir_.write("empty.sqlite", "");
    ASSERT_TRUE(KeyValueStore::open(path));
    EXPECT_TRUE(store().setInt("x", 1));
    EXPECT_TRUE(engine::logRecords().empty());
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
}

TEST_F(StoreTest, APathThatCannotBeOpenedFallsBackToMemoryAndIsLeftAlone) {
    // A folder stands where the file should be.
    std::string folder = dir_.file("folder.sqlite");
    fs::create_directories(folder);
    EXPECT_FALSE(KeyValueStore::open(folder));
    EXPECT_EQ(engine::logRecords().size(), 1u);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder + ".damaged-1"));
    // The set returns true although open failed: the store now lives in memory and has no file to
    // wait for.
    EXPECT_TRUE(store().setInt("x", 3));
    EXPECT_EQ(store().getInt("x", 0), 3);
    EXPECT_EQ(store().path(), "");
}

TEST_F(StoreTest, TemporaryStoreSurvivesReopenAndIsDeletedOnClose) {
    std::string path = KeyValueStore::openTemporary();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(store().path(), path);
    store().setInt("x", 5);
    // Opening the temporary store again by its path must neither delete the file nor make it
    // permanent: the value is still there, and the close afterwards removes the file with its log.
    ASSERT_TRUE(KeyValueStore::open(path));
    EXPECT_EQ(store().getInt("x", 0), 5);
    KeyValueStore::close();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

namespace {

// Sets (or, for nullptr, unsets) an environment variable for the life of the object.
class ScopedEnv {
  public:
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid once the variable is changed.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }

  private:
    void set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(StoreTest, DefaultPathFollowsTheDataHomeAndMakesTheFolder) {
    std::string xdg = dir_.file("xdg");
    std::string home = dir_.file("home");
    struct Case {
        const char* what;
        std::optional<std::string> xdgDataHome;
        std::string expectedFolder;
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME set", xdg, xdg + "/StarGame"},
        {"XDG_DATA_HOME unset", std::nullopt, home + "/.local/share/StarGame"},
        {"XDG_DATA_HOME relative", std::string("relative/dir"), home + "/.local/share/StarGame"},
    };
    // HOME points into the test's own folder, so the fallback cases make no folders in the real
    // home.
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one pass of the loop, so each case starts from the variable as it was before
        // the test. A relative path counts as unset, as the XDG rules ask.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        EXPECT_EQ(KeyValueStore::defaultPath("StarGame"), c.expectedFolder + "/store.sqlite");
        // defaultPath itself makes the folder; no store has been opened here.
        EXPECT_TRUE(fs::is_directory(c.expectedFolder));
    }
}

TEST_F(StoreTest, ABatchIsOneCommitWhoseValuesReadAtOnce) {
    const std::string path = storePath();
    reopen(path);
    ASSERT_TRUE(store().setInt("bonus", 5));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Counts rows through a second connection, which sees only what has been committed.
    auto rowsInFile = [other] {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(other, "SELECT count(*) FROM entries", -1, &count, nullptr);
        sqlite3_step(count);
        const int rows = sqlite3_column_int(count, 0);
        // Ends the read as well; a statement left open would hold its snapshot, and later counts
        // could miss the commit.
        sqlite3_finalize(count);
        return rows;
    };

    const bool saved = store().batch([&] {
        EXPECT_TRUE(store().setInt("stage", 3));
        EXPECT_TRUE(store().setString("board", "1,2,"));
        // The inner batch returns true once its writes have joined the outer one, although the
        // file has none of them yet.
        EXPECT_TRUE(store().batch([&] { store().remove("bonus"); })) << "joins the outer batch";
        EXPECT_EQ(store().getInt("stage", 0), 3) << "reads inside see the new values";
        EXPECT_FALSE(store().has("bonus"));
        EXPECT_EQ(rowsInFile(), 1) << "nothing reaches the file before the batch ends";
        EXPECT_FALSE(store().flush()) << "a flush inside waits for the batch";
    });
    EXPECT_TRUE(saved);
    // One row before, plus `stage` and `board`, less the removed `bonus`, makes 2.
    EXPECT_EQ(rowsInFile(), 2);
    EXPECT_EQ(store().pendingWrites(), 0u);
    sqlite3_close(other);
    reopen(path);
    EXPECT_EQ(store().getInt("stage", 0), 3);
    EXPECT_EQ(store().getString("board", ""), "1,2,");
    EXPECT_FALSE(store().has("bonus"));
}

TEST_F(StoreTest, ABatchThatThrowsKeepsNoneOfItsWrites) {
    const std::string path = storePath();
    reopen(path);
    ASSERT_TRUE(store().setInt("stage", 2));
    EXPECT_THROW(store().batch([&] {
        store().setInt("stage", 3);
        // The inner batch has already returned true when the throw comes, yet its `score` must go
        // along with the outer batch.
        EXPECT_TRUE(store().batch([&] { store().setInt("score", 9); }));
        throw std::runtime_error("the board text could not be made");
    }),
                 std::runtime_error);
    EXPECT_EQ(store().pendingWrites(), 0u);
    // The value in memory goes back to 2 as well, not only the one in the file.
    EXPECT_EQ(store().getInt("stage", 0), 2);
    // Forces another commit, so any leftover of the dropped batch would reach the file and show
    // after the reopen.
    EXPECT_TRUE(store().setBool("sound", true)) << "a later write takes nothing of that batch";
    reopen(path);
    EXPECT_EQ(store().getInt("stage", 0), 2);
    EXPECT_FALSE(store().has("score"));
}
