// Stores the process cannot write, files that are not files, and another connection holding the
// store's lock.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "StoreTestSupport.h"

using engine::KeyValueStore;
using store_test::StoreTest;
namespace fs = std::filesystem;

namespace {

// Any user other than root would do; it must not own the files, so that the permissions for others
// apply to it.
constexpr uid_t kNobody = 65534;

// Takes away write access to a folder and its store for as long as it lives. A process running
// as root passes every permission check, so it acts as an ordinary user meanwhile.
class ReadOnlyFolder {
  public:
    // Permissions are changed before the user is switched, because afterwards the process no
    // longer owns these paths. The top folder gets execute rights for others so that the new user
    // can still pass through it to the store.
    ReadOnlyFolder(const fs::path& top, const fs::path& folder, const fs::path& file)
        : top_(top), folder_(folder), file_(file) {
        fs::permissions(top_,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // Without write access to the folder, no journal or log can be created beside the store
        // either.
        fs::permissions(folder_, fs::perms(0555));
        fs::permissions(file_, fs::perms(0444));
        // Only the effective user changes; the real one stays root, which lets the destructor
        // switch back.
        if (geteuid() == 0)
            switched_ = seteuid(kNobody) == 0;
    }
    // Root must be regained first, or the permissions could not be restored. The rights come back
    // even if a check returns early.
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
    // Stays false for a process that was an ordinary user already, so the destructor does not try
    // to become root.
    bool switched_ = false;
};

}  // namespace

TEST_F(StoreTest, AStoreInAReadOnlyFolderReadsItsValuesAndSaysSavesWillNotLast) {
    const fs::path folder = dir_.path() / "saves";
    const std::string path = (folder / "store.sqlite").string();
    reopen(path);
    ASSERT_TRUE(store().setInt("best", 1200));
    ASSERT_TRUE(store().setString("name", "Ann"));
    // Closes the writable connection before access is taken away, so the open below has to start
    // from the files.
    KeyValueStore::close();
    engine::clearLogRecords();
    {
        // The inner block sets when access returns: before the final reopen, which must see the
        // file as it was left.
        ReadOnlyFolder readOnly(dir_.path(), folder, path);
        if (!readOnly.inForce())
            GTEST_SKIP() << "cannot act as an ordinary user";
        EXPECT_FALSE(KeyValueStore::open(path)) << "the values live in memory from here on";
        EXPECT_EQ(store().getInt("best", 0), 1200);
        EXPECT_EQ(store().getString("name", ""), "Ann");
        // An assertion, since the lines below index the first record.
        ASSERT_EQ(engine::logRecords().size(), 1u);
        EXPECT_EQ(engine::logRecords()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(engine::logRecords()[0].text.find("read-only"), std::string::npos);
        EXPECT_NE(engine::logRecords()[0].text.find("saves will not last"), std::string::npos);
        EXPECT_TRUE(store().setInt("best", 1500));
        EXPECT_EQ(store().getInt("best", 0), 1500) << "a save holds for this run";
        // The in-memory values, 1500 among them, go away here, so the last check can only read
        // from the file.
        KeyValueStore::close();
    }
    reopen(path);
    EXPECT_EQ(store().getInt("best", 0), 1200) << "the file was not touched";
}

// The two paths are a pipe made here and a device. Both must be turned away with one log line
// each, and the store must then go on in memory.
TEST_F(StoreTest, ThingsThatAreNotFilesAreRefusedAndGetNoJournal) {
    const std::string fifo = dir_.file("store.fifo");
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
    EXPECT_TRUE(store().setInt("x", 1)) << "the store runs in memory";
}

TEST_F(StoreTest, ASetWaitsForAnotherConnectionsLockInsteadOfFailing) {
    const std::string path = storePath();
    reopen(path);
    ASSERT_TRUE(store().setInt("x", 1));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write, so the lock is
    // held before the thread starts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Releases the lock after 200 ms while the main thread is in setInt. A set that gave up on a
    // busy database would return false.
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const bool committed = store().setInt("x", 2);
    // The thread still uses the connection until it ends, so joining has to come before closing
    // it. The checks follow so that none can leave the test with the thread running.
    holder.join();
    sqlite3_close(other);
    EXPECT_TRUE(committed);
    EXPECT_TRUE(engine::logRecords().empty());
    EXPECT_EQ(store().getInt("x", 0), 2);
}
