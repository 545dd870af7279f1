#pragma once
// One SQLite connection that holds the store's single table, with its prepared statements.
// Table: entries(key TEXT PRIMARY KEY, kind INTEGER, value). Keys and values only ever travel as
// bound parameters. Writes arrive as a set of keys, committed in one transaction; a write that
// meets another connection's lock waits only a few milliseconds before it gives up.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class StoredKind : int { Bool = 1, Int = 2, String = 3 };

struct StoredEntry {
    StoredKind kind = StoredKind::Int;
    std::int64_t number = 0;  // Bool and Int
    std::string text;         // String
    bool valid = true;        // false when the row's kind or value type is not one we write
};

// Keys to write, with their new values; an empty value removes the key.
struct PendingWrites {
    std::map<std::string, std::optional<StoredEntry>> values;
};

class StoreDatabase {
    // Lets open() build the object through std::make_unique while nobody else can.
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  public:
    // The path SQLite knows as a database that lives in memory only.
    static constexpr const char* kInMemory = ":memory:";
    // How often a statement that meets another connection's lock sleeps 1 ms and tries again
    // before it fails: the longest a write can hold up a frame for a lock.
    static constexpr int kLockRetries = 4;
    // The same while the store opens and at its last write before it closes, where no frame
    // waits: a lock held for a moment (another copy of the game closing its file, a backup tool)
    // must not leave a whole run in memory, nor lose the last values.
    static constexpr int kPatientLockRetries = 2000;
    enum class LockWait { Brief, Patient };

    // Opens the store on `path`. A file that is not SQLite, is damaged, or holds another
    // program's tables is moved aside (see StoreFiles.h) with one log line, and a fresh store is
    // made in its place. A store that can be read but not written (a read-only file or folder, a
    // full disk, a lock) is copied into memory with one warning: a stand-in whose values read as
    // the file holds them, while the writes wait for openWritable() to succeed. The same holds
    // for a file that does not exist and cannot be made yet. Returns nullptr, after one log
    // line, when the file holds something that cannot be read.
    static std::unique_ptr<StoreDatabase> open(const std::string& path);
    // A writable store on the file of a stand-in, or nullptr; logs nothing and moves nothing, so
    // it can be tried again and again. `wait` is how long it waits for a lock while it opens.
    static std::unique_ptr<StoreDatabase> openWritable(const std::string& path, LockWait wait);
    // How many 1 ms lock waits every connection of the process has made so far.
    static long long lockWaitsSoFar();

    StoreDatabase(ConstructionKey, Connection db, std::string path, std::string file);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // The database SQLite has open: the file path, or kInMemory.
    const std::string& path() const { return path_; }
    bool inMemory() const { return path_ == kInMemory; }
    // The file the values belong to: path() for a store on its file, the file a stand-in copies,
    // empty for a store that lives in memory only.
    const std::string& file() const { return file_; }
    // A copy in memory of a file that cannot be written yet: its writes belong to the file.
    bool standIn() const { return inMemory() && !file_.empty(); }

    std::optional<StoredEntry> read(const std::string& key) const;
    bool contains(const std::string& key) const;
    // Every write in one transaction: all of them are committed, or (false, logged once per kind
    // of failure) none.
    bool writeAll(const PendingWrites& writes);
    void checkpoint();
    // Every store starts with the brief wait once it is open.
    void setLockWait(LockWait wait);

  private:
    // A failure is logged, or only described in `*failure` when the caller passes one.
    static Connection connect(const std::string& path, std::string* failure, LockWait wait);
    // A read-only connection to a usable store at `path`, or nullptr.
    static Connection connectReadOnly(const std::string& path);
    // The values of `path` in memory when it cannot be written now (`why` says what failed), or
    // nullptr when the file holds something that cannot be read.
    static std::unique_ptr<StoreDatabase> standInFor(const std::string& path,
                                                     const std::string& why);
    // Write-ahead log, the table and the statements on an inspected connection.
    static std::unique_ptr<StoreDatabase> finishOpening(Connection db, const std::string& path,
                                                        const std::string& file,
                                                        std::string* failure);
    bool prepareStatements();
    Statement prepare(const char* sql) const;
    bool writeOne(const std::string& key, const std::optional<StoredEntry>& entry);

    Connection db_;  // first, so that it closes after the statements are finalized
    std::string path_;
    std::string file_;
    Statement select_;
    Statement upsert_;
    Statement exists_;
    Statement delete_;
};

}  // namespace engine
