// A file that is not a store of ours is moved aside with one log line and replaced by an empty
// store; nothing crashes and nothing of the damaged file is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "StoreTestSupport.h"

using engine::KeyValueStore;
using store_test::readFile;
using store_test::StoreTest;
namespace fs = std::filesystem;

namespace {

// Truncates what is there, so the file holds exactly these bytes, with no newline translation.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The same seed gives the same bytes each time, so a test can rebuild the expected content without
// keeping a copy.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store with enough rows to span many pages, closed so that it is one file.
void writeRealStore(const std::string& path) {
    ASSERT_TRUE(KeyValueStore::open(path));
    // 500 values of 100 bytes make about 50 kB, so cutting the file in half loses whole pages of
    // rows.
    for (int i = 0; i < 500; ++i) {
        KeyValueStore::instance().setString("key-" + std::to_string(i), std::string(100, 'v'));
    }
    KeyValueStore::close();
}

// Uses SQLite directly, so the result is a valid database that the store's own code had no part
// in.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void resize(const std::string& path, std::uintmax_t size) {
    fs::resize_file(path, size);
}

// A name for the trace and a function that creates the file at a path nothing uses yet.
struct DamageCase {
    const char* what;
    std::function<void(const std::string& path)> make;
};

// Static, so that each call returns the same vector; the test works out a case's index from
// element addresses.
const std::vector<DamageCase>& damageCases() {
    static const std::vector<DamageCase> cases = {
        {"random bytes", [](const std::string& p) { writeFile(p, randomBytes(8192, 7)); }},
        {"a short text file", [](const std::string& p) { writeFile(p, "high score: 12\n"); }},
        {"a store cut to half its size",
         [](const std::string& p) {
             writeRealStore(p);
             // The header at the start survives, but it describes a file with pages that are now
             // missing.
             resize(p, fs::file_size(p) / 2);
         }},
        {"a store cut inside its header",
         [](const std::string& p) {
             writeRealStore(p);
             // An SQLite header takes 100 bytes, so 60 leaves only part of it.
             resize(p, 60);
         }},
        {"a store with a garbage header",
         [](const std::string& p) {
             writeRealStore(p);
             std::string bytes = readFile(p);
             // Replaces just the 100 header bytes; the pages behind them stay as they were.
             bytes.replace(0, 100, randomBytes(100, 11));
             writeFile(p, bytes);
         }},
        {"another program's database",
         [](const std::string& p) {
             runSql(p,
                    "CREATE TABLE scores(player TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES('ann', 10);");
         }},
        {"our table name with other columns",
         [](const std::string& p) {
             // Opens without error as a database, so the table's name is not enough: its columns
             // must be looked at too.
             runSql(p, "CREATE TABLE entries(id INTEGER PRIMARY KEY, payload BLOB);");
         }},
        {"our table beside a foreign one",
         [](const std::string& p) {
             // The extra table alone must mark the file as foreign, although the other one bears
             // our name.
             runSql(p,
                    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                    "value); CREATE TABLE extra(x);");
         }},
    };
    return cases;
}

}  // namespace

TEST_F(StoreTest, DamagedOrForeignFilesAreKeptAsideAndReplacedByAnEmptyStore) {
    for (const auto& c : damageCases()) {
        SCOPED_TRACE(c.what);
        // A path of its own for each case means that the first suffix, .damaged-1, is free each
        // time.
        std::string path = dir_.file(std::string("case-") + std::to_string(&c - &damageCases()[0]));
        c.make(path);
        // Read before opening, as the open moves the file away. The records are cleared next
        // because making the case may itself have logged.
        const std::string original = readFile(path);
        engine::clearLogRecords();

        ASSERT_TRUE(KeyValueStore::open(path));

        ASSERT_EQ(engine::logRecords().size(), 1u);
        const std::string& line = engine::logRecords()[0].text;
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find(path + ".damaged-1"), std::string::npos) << line;
        EXPECT_EQ(readFile(path + ".damaged-1"), original)
            << "the damaged file was not kept as it was";

        // The cases built from a real store did contain this key, so its absence shows that no old
        // rows were carried over.
        EXPECT_FALSE(store().has("key-1"));
        EXPECT_TRUE(store().setInt("fresh", 1));
        engine::clearLogRecords();
        // A second open must accept the replacement with its value and log nothing; otherwise good
        // stores would be moved aside on each run.
        reopen(path);
        EXPECT_EQ(store().getInt("fresh", 0), 1);
        EXPECT_TRUE(engine::logRecords().empty()) << "the fresh store was judged damaged";
        KeyValueStore::close();
    }
}

TEST_F(StoreTest, EachDamagedFileGetsTheNextFreeNameAndKeepsItsLog) {
    std::string path = storePath();
    // Takes the first suffix in advance. The open must go on to .damaged-2 and leave this earlier
    // file's content alone.
    dir_.write("store.sqlite.damaged-1", "an earlier damaged file");
    writeFile(path, randomBytes(4096, 3));
    // A write-ahead log belongs to its database, so it has to move along under the matching name.
    // Left behind, it would sit beside the new store.
    writeFile(path + "-wal", "the damaged file's log");

    ASSERT_TRUE(KeyValueStore::open(path));
    EXPECT_EQ(readFile(path + ".damaged-1"), "an earlier damaged file");
    EXPECT_EQ(readFile(path + ".damaged-2"), randomBytes(4096, 3));
    EXPECT_EQ(readFile(path + ".damaged-2-wal"), "the damaged file's log");
    EXPECT_TRUE(store().setInt("fresh", 1));
    reopen(path);
    EXPECT_EQ(store().getInt("fresh", 0), 1);
}
