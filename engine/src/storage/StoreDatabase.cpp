#include "storage/StoreDatabase.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "storage/StoreFiles.h"

namespace engine {
namespace {

constexpr const char* kTable = "entries";
constexpr const char* kMemoryOnly = "; the store keeps values in memory only until it is reopened";
constexpr const char* kKeptForLater =
    "; saves are kept in memory and written to it as soon as it can be written";

// What opening a file found there.
enum class Verdict {
    Usable,       // empty, or a store of ours
    Damaged,      // not SQLite, corrupt, or another program's database: move it aside
    Unreachable,  // locked, unreadable, I/O error: leave the file alone
};

struct Inspection {
    Verdict verdict = Verdict::Usable;
    std::string reason;  // says what was found, for the log line
};

// Lock waits of every connection, for the tests that bound them.
std::atomic<long long> lockWaits{0};

// SQLite's busy handler: while another connection (another process of the game, a backup tool)
// holds the lock, sleep 1 ms and try again, at most `retries` times. A write is called from the
// frame loop, so it gives up quickly; its values wait in memory for the next try.
template <int retries>
int waitForLock(void*, int triesSoFar) {
    if (triesSoFar >= retries)
        return 0;
    ++lockWaits;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

void useLockWait(sqlite3* db, StoreDatabase::LockWait wait) {
    sqlite3_busy_handler(db,
                         wait == StoreDatabase::LockWait::Brief
                             ? waitForLock<StoreDatabase::kLockRetries>
                             : waitForLock<StoreDatabase::kPatientLockRetries>,
                         nullptr);
}

bool fileHoldsData(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > 0;
}

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Inspection failure(sqlite3* db, int rc) {
    if (isDamageCode(rc)) {
        return {Verdict::Damaged, (rc & 0xff) == SQLITE_NOTADB
                                      ? "is not a SQLite database"
                                      : std::string("is damaged (") + sqlite3_errmsg(db) + ")"};
    }
    if ((rc & 0xff) == SQLITE_READONLY)
        return {Verdict::Unreachable, "is read-only"};
    return {Verdict::Unreachable, std::string("cannot be used (") + sqlite3_errmsg(db) + ")"};
}

// Runs `sql` and collects the text of the first `columns` columns of every row.
int queryRows(sqlite3* db, const char* sql, int columns,
              std::vector<std::vector<std::string>>& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(raw, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        out.push_back(std::move(row));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the whole file once (the quick check touches every page, which also finds truncation),
// then checks that the only table is ours, with our columns.
Inspection inspect(sqlite3* db) {
    std::vector<std::vector<std::string>> check;
    int rc = queryRows(db, "PRAGMA quick_check", 1, check);
    if (rc != SQLITE_OK)
        return failure(db, rc);
    if (check.empty() || check[0][0] != "ok") {
        return {
            Verdict::Damaged,
            "is damaged (" + (check.empty() ? std::string("no check result") : check[0][0]) + ")"};
    }

    std::vector<std::vector<std::string>> objects;
    rc = queryRows(db,
                   "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' "
                   "ESCAPE '\\' ORDER BY name",
                   2, objects);
    if (rc != SQLITE_OK)
        return failure(db, rc);
    if (objects.empty())
        return {};
    if (objects.size() != 1 || objects[0][0] != "table" || objects[0][1] != kTable) {
        std::string names;
        for (const auto& object : objects)
            names += (names.empty() ? "" : ", ") + object[1];
        return {Verdict::Damaged,
                "is a SQLite database of another program (it holds: " + names + ")"};
    }

    std::vector<std::vector<std::string>> columns;  // cid, name, type, notnull, default, pk
    rc = queryRows(db, "PRAGMA table_info(entries)", 6, columns);
    if (rc != SQLITE_OK)
        return failure(db, rc);
    bool ours = columns.size() == 3 && columns[0][1] == "key" && columns[0][5] == "1" &&
                columns[1][1] == "kind" && columns[2][1] == "value";
    if (!ours) {
        return {Verdict::Damaged, "holds a table \"entries\" whose columns are not the store's"};
    }
    return {};
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Clears a statement for its next use when the caller is done with it.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

}  // namespace

void StoreDatabase::ConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void StoreDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StoreDatabase::Connection StoreDatabase::connect(const std::string& path, std::string* failure,
                                                 LockWait wait) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        const std::string why = std::string("cannot be opened for writing (") +
                                (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")";
        if (failure)
            *failure = why;
        else
            logError("key-value store: " + path + " " + why + kMemoryOnly);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    useLockWait(raw, wait);
    return db;
}

StoreDatabase::Connection StoreDatabase::connectReadOnly(const std::string& path) {
    // Without write access to the folder SQLite cannot make the write-ahead log's index, so a
    // plain read-only open fails on a store that uses the log; the file is then read as one
    // that nobody changes (nobody without that access can write a log beside it either).
    const std::string uri = "file:" + store_files::uriPath(path);
    std::vector<const char*> tries = {"?mode=ro"};
    if (!store_files::folderWritable(path))
        tries.push_back("?immutable=1");
    for (const char* options : tries) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2((uri + options).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Connection db(raw);
        if (rc != SQLITE_OK)
            continue;
        sqlite3_extended_result_codes(raw, 1);
        useLockWait(raw, LockWait::Patient);  // only read while the store opens
        if (inspect(raw).verdict == Verdict::Usable)
            return db;
    }
    return nullptr;
}

std::unique_ptr<StoreDatabase> StoreDatabase::standInFor(const std::string& path,
                                                         const std::string& why) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(kInMemory, &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection memory(raw);
    if (!raw)
        return nullptr;
    Connection file = connectReadOnly(path);
    if (file) {
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", file.get(), "main");
        const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup)
            sqlite3_backup_finish(backup);
        if (!copied)
            return nullptr;
        logWarning("key-value store: " + path + " " + why + "; its values are read" +
                   kKeptForLater);
    } else if (fileHoldsData(path)) {
        // The game would play on defaults, and writing them later would overwrite the saves.
        return nullptr;
    } else {
        logWarning("key-value store: " + path + " " + why + "; the store starts empty" +
                   kKeptForLater);
    }
    return finishOpening(std::move(memory), kInMemory, path, nullptr);
}

std::unique_ptr<StoreDatabase> StoreDatabase::open(const std::string& path) {
    if (path == kInMemory)
        return finishOpening(connect(path, nullptr, LockWait::Brief), path, {}, nullptr);
    std::error_code ignored;  // a missing folder shows up as the open failing below
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    // A device, a pipe or a socket would take the store's writes nowhere, and SQLite would make
    // its journal beside it (as "/dev/null-journal").
    const auto status = std::filesystem::status(path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        logError("key-value store: " + path + " is not a regular file; it is left untouched" +
                 kMemoryOnly);
        return nullptr;
    }
    auto standIn = [&path](const std::string& why) {
        auto copy = standInFor(path, why);
        if (!copy) {
            logError("key-value store: " + path + " " + why +
                     "; its values cannot be read either, so the file is left untouched" +
                     kMemoryOnly);
        }
        return copy;
    };
    std::string why;
    Connection db = connect(path, &why, LockWait::Patient);
    if (!db)
        return standIn(why);

    // Until the file is known to be ours, closing must not checkpoint: that would write a log
    // into a damaged file and delete the log, both of which we keep for a person to look at.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Inspection found = inspect(db.get());
    if (found.verdict == Verdict::Unreachable) {
        db.reset();
        return standIn(found.reason);
    }
    if (found.verdict == Verdict::Usable && sqlite3_db_readonly(db.get(), "main") == 1) {
        db.reset();
        return standIn("is read-only");
    }
    if (found.verdict == Verdict::Damaged) {
        db.reset();  // close before moving the file
        std::error_code error;
        std::string kept = store_files::moveAside(path, error);
        if (kept.empty()) {
            logError("key-value store: " + path + " " + found.reason +
                     " and cannot be moved aside (" + error.message() + ")" + kMemoryOnly);
            return nullptr;
        }
        logError("key-value store: " + path + " " + found.reason + "; kept it as " + kept +
                 " and started an empty store");
        db = connect(path, nullptr, LockWait::Patient);
        if (!db)
            return nullptr;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (auto store = finishOpening(std::move(db), path, path, &why))
        return store;
    return standIn(why);
}

std::unique_ptr<StoreDatabase> StoreDatabase::openWritable(const std::string& path, LockWait wait) {
    std::string ignored;
    Connection db = connect(path, &ignored, wait);
    if (!db)
        return nullptr;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (inspect(db.get()).verdict != Verdict::Usable || sqlite3_db_readonly(db.get(), "main") != 0)
        return nullptr;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return finishOpening(std::move(db), path, path, &ignored);
}

long long StoreDatabase::lockWaitsSoFar() {
    return lockWaits.load();
}

std::unique_ptr<StoreDatabase> StoreDatabase::finishOpening(Connection db, const std::string& path,
                                                            const std::string& file,
                                                            std::string* failure) {
    if (!db)
        return nullptr;
    // WAL: a commit appends to the log, so a kill mid-write leaves the previous commits whole.
    // NORMAL syncs at checkpoints only: committed data survives a process crash or kill (not
    // necessarily a power cut), without a disk sync on every set.
    bool ready = execute(db.get(), "PRAGMA journal_mode=WAL") &&
                 execute(db.get(), "PRAGMA synchronous=NORMAL") &&
                 execute(db.get(),
                         "CREATE TABLE IF NOT EXISTS entries("
                         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    auto store = std::make_unique<StoreDatabase>(ConstructionKey{}, std::move(db), path, file);
    if (!ready || !store->prepareStatements()) {
        const std::string why = std::string("cannot be prepared for writing (") +
                                sqlite3_errmsg(store->db_.get()) + ")";
        if (failure)
            *failure = why;
        else
            logError("key-value store: " + path + " " + why + kMemoryOnly);
        return nullptr;
    }
    // From here on its writes come from the frame loop.
    store->setLockWait(LockWait::Brief);
    return store;
}

StoreDatabase::StoreDatabase(ConstructionKey, Connection db, std::string path, std::string file)
    : db_(std::move(db)), path_(std::move(path)), file_(std::move(file)) {}

StoreDatabase::~StoreDatabase() = default;

StoreDatabase::Statement StoreDatabase::prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

bool StoreDatabase::prepareStatements() {
    select_ = prepare("SELECT kind, value FROM entries WHERE key = ?1");
    upsert_ = prepare(
        "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    exists_ = prepare("SELECT 1 FROM entries WHERE key = ?1");
    delete_ = prepare("DELETE FROM entries WHERE key = ?1");
    return select_ && upsert_ && exists_ && delete_;
}

std::optional<StoredEntry> StoreDatabase::read(const std::string& key) const {
    sqlite3_stmt* statement = select_.get();
    StatementUse use(statement);
    bindText(statement, 1, key);
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW) {
        logOnce(LogLevel::Error, "key-value store read failure: " + path_,
                "key-value store: cannot read from " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                    "); reads give their defaults");
        return std::nullopt;
    }
    StoredEntry entry;
    int kind = sqlite3_column_int(statement, 0);
    int type = sqlite3_column_type(statement, 1);
    if ((kind == static_cast<int>(StoredKind::Bool) || kind == static_cast<int>(StoredKind::Int)) &&
        type == SQLITE_INTEGER) {
        entry.kind = static_cast<StoredKind>(kind);
        entry.number = sqlite3_column_int64(statement, 1);
    } else if (kind == static_cast<int>(StoredKind::String) && type == SQLITE_TEXT) {
        entry.kind = StoredKind::String;
        const unsigned char* text = sqlite3_column_text(statement, 1);
        entry.text.assign(reinterpret_cast<const char*>(text),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    } else {
        entry.valid = false;  // a row some other writer put there
    }
    return entry;
}

bool StoreDatabase::writeOne(const std::string& key, const std::optional<StoredEntry>& entry) {
    sqlite3_stmt* statement = entry ? upsert_.get() : delete_.get();
    StatementUse use(statement);
    bindText(statement, 1, key);
    if (entry) {
        sqlite3_bind_int(statement, 2, static_cast<int>(entry->kind));
        if (entry->kind == StoredKind::String)
            bindText(statement, 3, entry->text);
        else
            sqlite3_bind_int64(statement, 3, entry->number);
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool StoreDatabase::writeAll(const PendingWrites& writes) {
    if (writes.values.empty())
        return true;
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere fails here, before any row
    // is touched.
    bool written = execute(db_.get(), "BEGIN IMMEDIATE");
    if (written) {
        for (const auto& [key, entry] : writes.values) {
            if (!(written = writeOne(key, entry)))
                break;
        }
    }
    std::string why;
    if (written)
        written = execute(db_.get(), "COMMIT");
    if (!written) {
        why = sqlite3_errmsg(db_.get());
        if (!sqlite3_get_autocommit(db_.get()))
            execute(db_.get(), "ROLLBACK");
        logOnce(LogLevel::Error, "key-value store write failure: " + path_ + ": " + why,
                "key-value store: cannot write " + std::to_string(writes.values.size()) +
                    " values to " + path_ + " (" + why +
                    "); they are kept in memory and written on the next try");
    }
    return written;
}

bool StoreDatabase::contains(const std::string& key) const {
    sqlite3_stmt* statement = exists_.get();
    StatementUse use(statement);
    bindText(statement, 1, key);
    return sqlite3_step(statement) == SQLITE_ROW;
}

void StoreDatabase::setLockWait(LockWait wait) {
    useLockWait(db_.get(), wait);
}

void StoreDatabase::checkpoint() {
    int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        logOnce(LogLevel::Warning, "key-value store checkpoint failure: " + path_,
                "key-value store: cannot checkpoint " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                    "); the values are safe in its write-ahead log");
    }
}

}  // namespace engine
