/*
 * Offers typed get and set calls over one process-wide database, which is a file, a temporary file
 * or memory. Opening and closing go through replace, which swaps the connection and deletes a
 * temporary file that is no longer wanted. Each read or write goes through database(), which opens
 * an in-memory store when none is open. Getters return the caller's default when the entry is
 * absent or of an unsuitable kind.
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

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    // Closes the connection and deletes a temporary file that is still in use.
    replace(nullptr, {});
}

void KeyValueStore::replace(std::unique_ptr<StoreDatabase> database, std::string temporaryPath) {
    // Closing the last connection checkpoints the write-ahead log into the file by itself.
    database_ = std::move(database);
    // Passing the same path again keeps the file, which lets open() close and reopen a temporary
    // store without losing it.
    if (!temporaryPath_.empty() && temporaryPath_ != temporaryPath) {
        store_files::removeWithSideFiles(temporaryPath_);
    }
    temporaryPath_ = std::move(temporaryPath);
}

bool KeyValueStore::open(const std::string& path) {
    auto& store = instance();
    std::string temporary = path == store.temporaryPath_ ? path : std::string();
    // Close first: reopening the same file must not find our own connection still holding it.
    store.replace(nullptr, temporary);
    auto database = StoreDatabase::open(path);
    if (!database)
        database = StoreDatabase::open(StoreDatabase::kInMemory);
    // Read before the move below empties the pointer. It is false for the in-memory fallback,
    // which tells the caller that values will not last.
    bool onFile = database && !database->inMemory();
    store.replace(std::move(database), temporary);
    return onFile;
}

std::string KeyValueStore::openTemporary() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "engine-store-XXXXXX.sqlite").string();
    int fd = mkstemps(pattern.data(), static_cast<int>(std::string(".sqlite").size()));
    if (fd < 0) {
        logError("key-value store: cannot make a temporary file like " + pattern +
                 "; the store keeps values in memory only");
        open(StoreDatabase::kInMemory);
        return {};
    }
    ::close(fd);  // an empty file is an empty database to SQLite
    open(pattern);
    // Must follow open(), which does not know this path as temporary yet and resets temporaryPath_
    // to empty. From here on, replace deletes the file once another store takes over.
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
    if (!database_ || database_->inMemory())
        return {};
    return database_->path();
}

StoreDatabase& KeyValueStore::database() const {
    // Also reached after close(). The new database is kept, so the warning comes once per gap and
    // later calls share the same values.
    if (!database_) {
        logWarning(
            "key-value store: used before KeyValueStore::open(); keeping values in memory only, "
            "they are lost on exit");
        database_ = StoreDatabase::open(StoreDatabase::kInMemory);
    }
    return *database_;
}

bool KeyValueStore::getBool(const std::string& key, bool def) const {
    auto entry = database().read(key);
    // Bool and Int entries are both numbers and can be read as each other: 5 stored by setInt
    // reads as true here. Strings are not converted.
    if (!entry || !entry->valid || entry->kind == StoredKind::String)
        return def;
    return entry->number != 0;
}

int KeyValueStore::getInt(const std::string& key, int def) const {
    auto entry = database().read(key);
    if (!entry || !entry->valid || entry->kind == StoredKind::String)
        return def;
    // Numbers are stored in 64 bits. One outside int, such as 3000000000, gives the default
    // instead of a truncated value.
    if (entry->number < INT_MIN || entry->number > INT_MAX)
        return def;
    return static_cast<int>(entry->number);
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    auto entry = database().read(key);
    if (!entry || !entry->valid || entry->kind != StoredKind::String)
        return def;
    return entry->text;
}

bool KeyValueStore::setBool(const std::string& key, bool value) {
    return database().writeNumber(key, StoredKind::Bool, value ? 1 : 0);
}

bool KeyValueStore::setInt(const std::string& key, int value) {
    return database().writeNumber(key, StoredKind::Int, value);
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return database().writeText(key, value);
}

// Looks only for the key, so it can be true for an entry whose kind makes a getter return its
// default.
bool KeyValueStore::has(const std::string& key) const {
    return database().contains(key);
}

void KeyValueStore::remove(const std::string& key) {
    database().erase(key);
}

// Moves the write-ahead log into the main file. Values already set survive the end of the process
// without it.
void KeyValueStore::flush() {
    database().checkpoint();
}

}  // namespace engine
