#pragma once
// One SQLite connection that holds the store's single table, with its prepared statements.
// Table: entries(key TEXT PRIMARY KEY, kind INTEGER, value). Keys and values only ever travel as
// bound parameters.
#include <cstdint>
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

    // Opens the store on `path`. A file that is not SQLite, is damaged, or holds another
    // program's tables is moved aside (see StoreFiles.h) with one log line, and a fresh store is
    // made in its place. A store that can be read but not written (a read-only file or folder)
    // is copied into memory with one warning: its values read, saves do not last. Returns
    // nullptr, after one log line, when no store can be had there.
    static std::unique_ptr<StoreDatabase> open(const std::string& path);

    StoreDatabase(ConstructionKey, Connection db, std::string path);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // The file path, or kInMemory.
    const std::string& path() const { return path_; }
    bool inMemory() const { return path_ == kInMemory; }

    std::optional<StoredEntry> read(const std::string& key) const;
    bool writeNumber(const std::string& key, StoredKind kind, std::int64_t number);
    bool writeText(const std::string& key, const std::string& text);
    bool contains(const std::string& key) const;
    void erase(const std::string& key);
    void checkpoint();

  private:
    static Connection connect(const std::string& path);
    // A read-only connection to a usable store at `path`, or nullptr.
    static Connection connectReadOnly(const std::string& path);
    // The values of a store that cannot be written, copied into a store in memory.
    static std::unique_ptr<StoreDatabase> copyIntoMemory(Connection file, const std::string& path);
    // Write-ahead log, the table and the statements on an inspected connection.
    static std::unique_ptr<StoreDatabase> finishOpening(Connection db, const std::string& path);
    bool prepareStatements();
    Statement prepare(const char* sql) const;
    bool runWrite(sqlite3_stmt* statement, const std::string& key, const char* what);

    Connection db_;  // first, so that it closes after the statements are finalized
    std::string path_;
    Statement select_;
    Statement upsert_;
    Statement exists_;
    Statement delete_;
};

}  // namespace engine
