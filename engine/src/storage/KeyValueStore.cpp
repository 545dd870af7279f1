/*
 * Keeps typed values by key in a SQLite database, with a map of pending writes in front of it. A
 * set or remove first enters the map, then writePending() tries to commit the whole map in one
 * transaction; what fails stays there for a later try. Reads look in the map before the database,
 * so they see values that have not reached the file. Opening and closing both go through
 * replace(), which settles the old database before the new one takes over.
 */
#include "engine/storage/KeyValueStore.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "engine/base/Log.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreFiles.h"

namespace engine {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() : pending_(std::make_unique<PendingWrites>()) {}

KeyValueStore::~KeyValueStore() {
    replace(nullptr, {});
}

// The order matters: pending values go to the old database first, then the map is cleared so that
// leftovers cannot land in the next store. The temporary file is deleted only after its connection
// has been closed, and is kept when the same path is being reopened.
void KeyValueStore::replace(std::unique_ptr<StoreDatabase> database, std::string temporaryPath) {
    if (database_ && !writePending(true)) {
        logError("key-value store: " + std::to_string(pending_->values.size()) +
                 " values could not be written to " + database_->file() + " and are lost");
    }
    pending_->values.clear();
    // Closing the last connection checkpoints the write-ahead log into the file by itself.
    database_ = std::move(database);
    if (!temporaryPath_.empty() && temporaryPath_ != temporaryPath) {
        store_files::removeWithSideFiles(temporaryPath_);
    }
    temporaryPath_ = std::move(temporaryPath);
}

bool KeyValueStore::open(const std::string& path) {
    auto& store = instance();
    // Reopening the current temporary file keeps it marked as temporary, so it is still deleted
    // later.
    std::string temporary = path == store.temporaryPath_ ? path : std::string();
    // Close first: reopening the same file must not find our own connection still holding it.
    store.replace(nullptr, temporary);
    // When the file gives no database, the store still works in memory, and the false result tells
    // the caller.
    auto database = StoreDatabase::open(path);
    if (!database)
        database = StoreDatabase::open(StoreDatabase::kInMemory);
    const bool onFile = database && !database->inMemory();
    store.replace(std::move(database), temporary);
    return onFile;
}

std::string KeyValueStore::openTemporary() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "engine-store-XXXXXX.sqlite").string();
    // mkstemps fills in the X's inside pattern itself; the suffix length, 7 here, tells it to
    // leave ".sqlite" alone.
    int fd = mkstemps(pattern.data(), static_cast<int>(std::string(".sqlite").size()));
    if (fd < 0) {
        logError("key-value store: cannot make a temporary file like " + pattern +
                 "; the store keeps values in memory only");
        open(StoreDatabase::kInMemory);
        return {};
    }
    ::close(fd);  // an empty file is an empty database to SQLite
    open(pattern);
    // Set after open(), whose replace() call clears temporaryPath_ for a path that was not already
    // the temporary one.
    instance().temporaryPath_ = pattern;
    return pattern;
}

void KeyValueStore::close() {
    instance().replace(nullptr, {});
}

std::string KeyValueStore::defaultPath(const std::string& appName) {
    return store_files::defaultPath(appName);
}

std::string KeyValueStore::path() const {
    return database_ ? database_->file() : std::string();
}

StoreDatabase& KeyValueStore::database() const {
    if (!database_) {
        logWarning(
            "key-value store: used before KeyValueStore::open(); keeping values in memory only, "
            "they are lost on exit");
        database_ = StoreDatabase::open(StoreDatabase::kInMemory);
    }
    return *database_;
}

// A pending removal is an empty optional, returned as "no entry", so it hides a row still in the
// database.
std::optional<StoredEntry> KeyValueStore::lookup(const std::string& key) const {
    StoreDatabase& db = database();
    auto waiting = pending_->values.find(key);
    if (waiting != pending_->values.end())
        return waiting->second;
    return db.read(key);
}

// A stored int also reads as a bool, true when not 0; a string gives the default.
bool KeyValueStore::getBool(const std::string& key, bool def) const {
    auto entry = lookup(key);
    if (!entry || !entry->valid || entry->kind == StoredKind::String)
        return def;
    return entry->number != 0;
}

int KeyValueStore::getInt(const std::string& key, int def) const {
    auto entry = lookup(key);
    if (!entry || !entry->valid || entry->kind == StoredKind::String)
        return def;
    // A number that does not fit, such as 3000000000, gives the default instead of a truncated
    // value.
    if (entry->number < INT_MIN || entry->number > INT_MAX)
        return def;
    return static_cast<int>(entry->number);
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    auto entry = lookup(key);
    if (!entry || !entry->valid || entry->kind != StoredKind::String)
        return def;
    return entry->text;
}

// A later put for the same key replaces the waiting one. Inside a batch, true only means queued;
// outside, it means that everything pending was written. After false the value is still held and
// readable.
bool KeyValueStore::put(const std::string& key, std::optional<StoredEntry> entry) {
    database();  // opened in memory, with its warning, when nothing is open
    pending_->values[key] = std::move(entry);
    return batchDepth_ > 0 || writePending();
}

bool KeyValueStore::setBool(const std::string& key, bool value) {
    return put(key, StoredEntry{StoredKind::Bool, value ? 1 : 0, {}});
}

bool KeyValueStore::setInt(const std::string& key, int value) {
    return put(key, StoredEntry{StoredKind::Int, value, {}});
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return put(key, StoredEntry{StoredKind::String, 0, value});
}

bool KeyValueStore::has(const std::string& key) const {
    StoreDatabase& db = database();
    auto waiting = pending_->values.find(key);
    if (waiting != pending_->values.end())
        return waiting->second.has_value();
    return db.contains(key);
}

bool KeyValueStore::remove(const std::string& key) {
    return put(key, std::nullopt);
}

bool KeyValueStore::batch(const std::function<void()>& writes) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        // The inner scope must end before the final writePending(), which refuses to write while
        // the depth is above 0. In a nested batch the depth goes from 2 to 1, so the inner one
        // returns true and leaves the writing to the outer one.
        Depth inside(batchDepth_);
        // A batch that throws leaves what waited before it: its own writes must not reach the
        // file later without the rest of the batch.
        const auto before = pending_->values;
        try {
            writes();
        } catch (...) {
            // If a = 1 was waiting and the batch set a = 2 and b = 3 before throwing, only a = 1
            // waits again.
            pending_->values = before;
            throw;
        }
    }
    // A batch inside another reports like a set inside one: the outer batch's result tells.
    return batchDepth_ > 0 || writePending();
}

bool KeyValueStore::writePending(bool atClose) {
    if (pending_->values.empty())
        return true;
    if (batchDepth_ > 0)
        return false;  // a batch's writes land together when it ends
    // Noted before the attempt, so failed tries also count towards the retry interval.
    lastTry_ = std::chrono::steady_clock::now();
    StoreDatabase& db = database();
    const auto wait = atClose ? StoreDatabase::LockWait::Patient : StoreDatabase::LockWait::Brief;
    if (db.standIn()) {
        auto writable = StoreDatabase::openWritable(db.file(), wait);
        if (!writable)
            return false;
        logInfo("key-value store: " + db.file() +
                " can be written again; the values kept in memory are written to it");
        // This destroys the object that db refers to; the code below must use database_.
        database_ = std::move(writable);
    }
    database_->setLockWait(wait);
    const bool written = database_->writeAll(*pending_);
    // The longer wait is for closing only; later writes must not stall their caller.
    database_->setLockWait(StoreDatabase::LockWait::Brief);
    if (!written)
        return false;
    // Reached only after the commit; a failed write keeps the whole map for the next try.
    pending_->values.clear();
    return true;
}

std::size_t KeyValueStore::pendingWrites() const {
    return pending_->values.size();
}

void KeyValueStore::retryPendingWrites() {
    if (!pending_->values.empty())
        retryPendingWrites(std::chrono::steady_clock::now());
}

// Any write attempt, including one made by a set, restarts the interval.
void KeyValueStore::retryPendingWrites(std::chrono::steady_clock::time_point now) {
    if (pending_->values.empty() || now - lastTry_ < kRetryInterval)
        return;
    writePending();
}

// Returns false without a checkpoint if values are still waiting, as inside a batch. A failed
// checkpoint is only logged, since the values are already committed.
bool KeyValueStore::flush() {
    if (!writePending())
        return false;
    database().checkpoint();
    return true;
}

}  // namespace engine
