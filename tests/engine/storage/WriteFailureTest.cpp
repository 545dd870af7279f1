// A store whose file cannot be opened for writing for a while (a full disk, a passing I/O fault):
// what the file holds is read, the saves wait in memory, and they land once the file can be
// written again; a file that cannot even be read is never written. The failure is made by a file
// system layer that SQLite opens files through and that refuses, while told to, to open a main
// database file for writing (or at all); permissions do not enter, so it also holds for a test
// run as root.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "StoreTestSupport.h"

using engine::KeyValueStore;
using store_test::StoreTest;
namespace fs = std::filesystem;

namespace {

// Wraps SQLite's default file system and becomes the default itself while it lives. Every
// operation but opening a file is the default's own, with the default's own data (its
// pAppData tells the default how to lock files).
class RefusingFileSystem {
  public:
    RefusingFileSystem() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "refusing-writes";
        vfs_.pNext = nullptr;
        vfs_.xOpen = &RefusingFileSystem::openFile;
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~RefusingFileSystem() {
        KeyValueStore::close();  // its connections go through this file system
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        current_ = nullptr;
    }
    RefusingFileSystem(const RefusingFileSystem&) = delete;
    RefusingFileSystem& operator=(const RefusingFileSystem&) = delete;

    // While true, a main database file cannot be opened for writing (as on a full disk).
    bool refusing = true;
    // While true, a main database file cannot be opened at all (as with an I/O fault).
    bool refusingReads = false;

  private:
    static int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags,
                        int* outFlags) {
        RefusingFileSystem* self = current_;
        if (self->refusingReads && (flags & SQLITE_OPEN_MAIN_DB)) {
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        if (self->refusing && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE)) {
            file->pMethods = nullptr;
            return SQLITE_FULL;
        }
        return self->real_->xOpen(self->real_, name, file, flags, outFlags);
    }

    static inline RefusingFileSystem* current_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace

TEST_F(StoreTest, AStoreThatCannotBeWrittenAtStartIsReadAndItsSavesLandLater) {
    const std::string path = storePath();
    reopen(path);
    ASSERT_TRUE(store().setInt("prop", 77));
    ASSERT_TRUE(store().setString("board", "0,1,2,"));
    ASSERT_TRUE(store().setBool("saved", true));
    KeyValueStore::close();
    engine::clearLogRecords();

    RefusingFileSystem fileSystem;
    EXPECT_FALSE(KeyValueStore::open(path));
    EXPECT_EQ(store().path(), path) << "the saves still belong to the file";
    EXPECT_EQ(store().getInt("prop", 30), 77) << "never an empty store for a file with data";
    EXPECT_EQ(store().getString("board", ""), "0,1,2,");
    EXPECT_TRUE(store().getBool("saved", false));
    ASSERT_EQ(engine::logRecords().size(), 1u);
    EXPECT_EQ(engine::logRecords()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(engine::logRecords()[0].text.find("values are read"), std::string::npos);

    EXPECT_FALSE(store().batch([&] {
        store().setInt("prop", 80);
        store().remove("saved");
    }));
    EXPECT_FALSE(store().flush()) << "still refused";
    EXPECT_EQ(store().getInt("prop", 0), 80);
    EXPECT_FALSE(store().has("saved"));

    fileSystem.refusing = false;  // space is free again
    EXPECT_TRUE(store().setString("board", "4,3,"));
    EXPECT_EQ(store().pendingWrites(), 0u);
    reopen(path);
    EXPECT_EQ(store().getInt("prop", 0), 80);
    EXPECT_FALSE(store().has("saved"));
    EXPECT_EQ(store().getString("board", ""), "4,3,");
}

TEST_F(StoreTest, AStoreThatCannotBeMadeAtStartIsMadeWhenItCanBe) {
    const std::string path = storePath();
    RefusingFileSystem fileSystem;
    EXPECT_FALSE(KeyValueStore::open(path));
    EXPECT_FALSE(store().setInt("prop", 45));
    EXPECT_EQ(store().getInt("prop", 30), 45);

    fileSystem.refusing = false;
    // The frame loop's retry, once the interval since the failed try has passed.
    store().retryPendingWrites(std::chrono::steady_clock::now() + KeyValueStore::kRetryInterval);
    EXPECT_EQ(store().pendingWrites(), 0u);
    reopen(path);
    EXPECT_EQ(store().getInt("prop", 0), 45);
}

TEST_F(StoreTest, ValuesThatNeverReachTheFileAreReportedLostAtClose) {
    const std::string path = storePath();
    RefusingFileSystem fileSystem;
    KeyValueStore::open(path);
    store().setInt("prop", 45);
    engine::clearLogRecords();
    engine::setLogEcho(false);
    KeyValueStore::close();
    engine::setLogEcho(true);
    ASSERT_EQ(engine::logRecords().size(), 1u);
    EXPECT_NE(engine::logRecords()[0].text.find("1 values could not be written"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(StoreTest, AFileWithDataThatCannotBeReadIsNeverWrittenThatRun) {
    const std::string path = storePath();
    reopen(path);
    ASSERT_TRUE(store().setInt("level", 57));
    KeyValueStore::close();
    const std::string saved = store_test::readFile(path);
    engine::clearLogRecords();
    {
        RefusingFileSystem fileSystem;
        fileSystem.refusingReads = true;
        engine::setLogEcho(false);
        EXPECT_FALSE(KeyValueStore::open(path));
        engine::setLogEcho(true);
        EXPECT_EQ(store().path(), "") << "the run lives in memory only";
        ASSERT_EQ(engine::logRecords().size(), 1u);
        EXPECT_EQ(engine::logRecords()[0].level, engine::LogLevel::Error);
        EXPECT_NE(engine::logRecords()[0].text.find("left untouched"), std::string::npos);
        EXPECT_EQ(store().getInt("level", 1), 1) << "the game plays on its defaults";
        EXPECT_TRUE(store().setInt("level", 2));

        // Readable and writable again: a value made from defaults still must not replace a save.
        fileSystem.refusingReads = false;
        fileSystem.refusing = false;
        EXPECT_TRUE(store().setInt("level", 3));
        EXPECT_TRUE(store().flush());
        KeyValueStore::close();
    }
    EXPECT_EQ(store_test::readFile(path), saved);
    reopen(path);
    EXPECT_EQ(store().getInt("level", 0), 57);
}
