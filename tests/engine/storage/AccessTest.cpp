// Stores the process cannot write, files that are not files, and another connection holding the
// store's lock.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/runtime/Application.h"
#include "headless/HeadlessPlatform.h"
#include "storage/StoreDatabase.h"

using engine::KeyValueStore;
using engine::StoreDatabase;
using store_test::StoreTest;
namespace fs = std::filesystem;

namespace {

// Must not be 0 and must not own the folders, so that the permission bits for others apply to it.
constexpr uid_t kNobody = 65534;

// Takes away write access to a folder and its store for as long as it lives. A process running
// as root passes every permission check, so it acts as an ordinary user meanwhile.
class ReadOnlyFolder {
  public:
    // The modes are set before the user is switched, because only a file's owner or root may
    // change them. An ordinary user needs no switch: as the owner it is held back by the 0555 and
    // 0444 modes themselves.
    ReadOnlyFolder(const fs::path& top, const fs::path& folder, const fs::path& file)
        : top_(top), folder_(folder), file_(file) {
        // Others need execute permission here, or the switched user could not reach the store's
        // path at all.
        fs::permissions(top_,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // A folder without write permission takes no new file, so SQLite cannot put a journal or
        // log beside the store either.
        fs::permissions(folder_, fs::perms(0555));
        fs::permissions(file_, fs::perms(0444));
        if (geteuid() == 0)
            switched_ = seteuid(kNobody) == 0;
    }
    // Root's rights come back first, since the chmod calls below need them. seteuid changed only
    // the effective id, which is why the process may return to 0.
    ~ReadOnlyFolder() {
        if (switched_)
            (void)seteuid(0);
        fs::permissions(folder_, fs::perms::owner_all);
        fs::permissions(file_, fs::perms(0644));
        fs::permissions(top_, fs::perms::owner_all);
    }
    // False when running as root without the right to act as another user.
    bool inForce() const { return geteuid() != 0; }

  private:
    fs::path top_;
    fs::path folder_;
    fs::path file_;
    // Stays false for an ordinary user and when seteuid is refused, so the destructor takes back
    // only what was really given up.
    bool switched_ = false;
};

// Another connection takes a lock on the file with `sql`, and closes from its own thread once the
// store has waited for it longer than a frame's write may: a lock that passes in a moment.
class PassingLock {
  public:
    // The lock is held before the constructor returns, so the store's next access is sure to meet
    // it. The waits are counted from after that point, leaving out those of earlier tests.
    PassingLock(const std::string& path, const char* sql) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &other_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        const long long start = StoreDatabase::lockWaitsSoFar();
        // Polls until the store has waited kLockRetries + 1 times since `start`, one more than a
        // single brief write uses up. Closing the connection rolls back its open transaction, so
        // nothing that `sql` inserted stays in the file.
        closer_ = std::thread([this, start] {
            while (!done_ && StoreDatabase::lockWaitsSoFar() - start <= StoreDatabase::kLockRetries)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sqlite3_close(other_);
        });
    }
    // The flag goes up before the join: a store that never waits long enough would otherwise leave
    // the thread polling and the join hanging.
    ~PassingLock() {
        done_ = true;
        closer_.join();
    }
    // The thread holds `this`, so the object must stay where it was built.
    PassingLock(const PassingLock&) = delete;
    PassingLock& operator=(const PassingLock&) = delete;

  private:
    sqlite3* other_ = nullptr;
    std::atomic<bool> done_{false};
    std::thread closer_;
};

}  // namespace

TEST_F(StoreTest, AStoreInAReadOnlyFolderIsReadAndItsSavesWaitUntilItCanBeWritten) {
    const fs::path folder = dir_.path() / "saves";
    const std::string path = (folder / "store.sqlite").string();
    reopen(path);
    ASSERT_TRUE(store().setInt("best", 1200));
    ASSERT_TRUE(store().setString("name", "Ann"));
    // The store is made and closed while the folder can still be written, and the log is emptied,
    // so the single record expected below comes from the read-only open.
    KeyValueStore::close();
    engine::clearLogRecords();
    {
        ReadOnlyFolder readOnly(dir_.path(), folder, path);
        if (!readOnly.inForce())
            GTEST_SKIP() << "cannot act as an ordinary user";
        EXPECT_FALSE(KeyValueStore::open(path)) << "the values are read from a copy in memory";
        EXPECT_EQ(store().getInt("best", 0), 1200);
        EXPECT_EQ(store().getString("name", ""), "Ann");
        ASSERT_EQ(engine::logRecords().size(), 1u);
        EXPECT_EQ(engine::logRecords()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(engine::logRecords()[0].text.find("read-only"), std::string::npos);
        EXPECT_NE(engine::logRecords()[0].text.find("kept in memory"), std::string::npos);
        // The result tells whether the file took the value, not whether the store holds it: false
        // here, yet the next read gives 1500.
        EXPECT_FALSE(store().setInt("best", 1500)) << "the file cannot take it yet";
        EXPECT_EQ(store().getInt("best", 0), 1500) << "a save holds for this run";
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(store().pendingWrites(), 1u);
    }
    // The folder may be written again: the next try writes the save into the file.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().pendingWrites(), 0u);
    reopen(path);
    EXPECT_EQ(store().getInt("best", 0), 1500);
    EXPECT_EQ(store().getString("name", ""), "Ann");
}

TEST_F(StoreTest, ThingsThatAreNotFilesAreRefusedAndGetNoJournal) {
    const std::string fifo = dir_.file("store.fifo");
    // Opening a FIFO with nobody at its other end can block, so the refusal has to come before any
    // such open. /dev/null reads as empty and swallows writes, and could otherwise pass for a new
    // store.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    engine::setLogEcho(false);
    for (const std::string& path : {fifo, std::string("/dev/null")}) {
        engine::clearLogRecords();
        EXPECT_FALSE(KeyValueStore::open(path)) << path;
        ASSERT_EQ(engine::logRecords().size(), 1u) << path;
        EXPECT_NE(engine::logRecords()[0].text.find("not a regular file"), std::string::npos);
    }
    engine::setLogEcho(true);
    EXPECT_FALSE(fs::exists(fifo + "-journal"));
    EXPECT_FALSE(fs::exists(fifo + "-wal"));
    // With no file to wait for, a set in memory returns true, unlike in a read-only folder, where
    // it returns false and the write stays pending.
    EXPECT_TRUE(store().setInt("x", 1)) << "the store runs in memory";
}

TEST_F(StoreTest, AWriteMeetingAnotherConnectionsLockGivesUpQuicklyAndLandsLater) {
    const std::string path = storePath();
    reopen(path);
    ASSERT_TRUE(store().setInt("x", 1));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // A save of six values under the lock: one try at the file, a bounded wait, no value lost.
    const long long waitsBefore = StoreDatabase::lockWaitsSoFar();
    // The batch's own result carries the failure; what the single sets return inside it is not
    // looked at.
    const bool saved = store().batch([&] {
        for (int i = 0; i < 6; ++i)
            store().setInt("key-" + std::to_string(i), 10 + i);
    });
    const long long waits = StoreDatabase::lockWaitsSoFar() - waitsBefore;
    EXPECT_FALSE(saved);
    EXPECT_GT(waits, 0) << "the store's own short lock wait is in force";
    // Six separate writes could have waited up to six times this limit.
    EXPECT_LE(waits, StoreDatabase::kLockRetries) << "the save made one write";
    EXPECT_FALSE(store().setInt("x", 2));
    // Six keys from the batch and `x`.
    EXPECT_EQ(store().pendingWrites(), 7u);
    EXPECT_EQ(store().getInt("x", 0), 2) << "reads see the newest values";
    EXPECT_EQ(store().getInt("key-5", 0), 15);
    ASSERT_EQ(engine::logRecords().size(), 1u) << "one line for the failure, not one per try";
    EXPECT_NE(engine::logRecords()[0].text.find("kept in memory"), std::string::npos);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().pendingWrites(), 0u);
    // The other connection reads the file: the newest values are there.
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other,
                                 "SELECT count(*), sum(value) FROM entries WHERE key = 'x' OR "
                                 "key LIKE 'key-%'",
                                 -1, &read, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 7);
    // The sum is 77. Had the file kept the old `x` of 1, it would be 76.
    EXPECT_EQ(sqlite3_column_int(read, 1), 2 + 10 + 11 + 12 + 13 + 14 + 15);
    // SQLite refuses to close a connection that still has an unfinalized statement.
    sqlite3_finalize(read);
    sqlite3_close(other);
}

TEST_F(StoreTest, ALockThatPassesWhileTheStoreOpensOrClosesIsWaitedFor) {
    const std::string path = storePath();
    reopen(path);
    ASSERT_TRUE(store().setInt("best", 1200));
    KeyValueStore::close();
    {
        // Nobody may even read the file meanwhile, as while another copy of the game closes it.
        PassingLock lock(path,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT INTO entries VALUES('other', 2, 0)");
        // The lock outlasts a brief write's retries, so this succeeds only if opening waits longer
        // than a frame's write does.
        EXPECT_TRUE(KeyValueStore::open(path)) << "not a run kept in memory only";
    }
    EXPECT_EQ(store().getInt("best", 0), 1200);
    // The message after << is evaluated only on failure, so the empty list is not indexed.
    EXPECT_TRUE(engine::logRecords().empty()) << engine::logRecords()[0].text;
    {
        PassingLock lock(path, "BEGIN IMMEDIATE");
        // This write gives up within kLockRetries waits, which is too few to make PassingLock let
        // go. The lock is therefore still held when close() starts, and close() has to wait past
        // that limit.
        EXPECT_FALSE(store().setInt("best", 1500)) << "a frame's write gives up at once";
        engine::clearLogRecords();
        KeyValueStore::close();
    }
    EXPECT_TRUE(engine::logRecords().empty()) << engine::logRecords()[0].text;
    reopen(path);
    EXPECT_EQ(store().getInt("best", 0), 1500) << "the last write waited for the lock";
}

namespace {

// Does nothing when sent to the background, so the write seen in the test below cannot come from
// the app.
class IdleApp : public engine::Application {
  public:
    bool onLaunched() override { return true; }
};

}  // namespace

TEST_F(StoreTest, GoingToTheBackgroundWritesTheValuesThatWait) {
    const std::string path = storePath();
    reopen(path);
    engine::HeadlessPlatform platform(64, 96);
    IdleApp app;
    ASSERT_TRUE(platform.launchApp(app));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store().setInt("coins", 75));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The lock is gone, but nothing has tried again yet: only the step to the background is left
    // to write the value.
    ASSERT_EQ(store().pendingWrites(), 1u);

    platform.enterBackground();
    EXPECT_EQ(store().pendingWrites(), 0u);
    // Reads through a separate database object, so the number comes from the file and not from the
    // values the store keeps in memory.
    std::unique_ptr<StoreDatabase> file =
        StoreDatabase::openWritable(path, StoreDatabase::LockWait::Brief);
    ASSERT_TRUE(file);
    std::optional<engine::StoredEntry> coins = file->read("coins");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->number, 75);
}
