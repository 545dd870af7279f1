#pragma once
// The game's key-value store: typed values (bool, int, string) under string keys, kept in one
// SQLite file. Every set, and every batch of sets, is one committed transaction, so a crash or
// kill at any moment keeps every value whose write had reached the file, and a batch lands whole
// or not at all.
//
// Reads always see the newest values. A write that cannot reach the file now (another process
// holds the lock, a full disk, a read-only file) waits only a few milliseconds; its values stay
// in memory, and are written with the next write, flush() or retryPendingWrites().
//
// Kinds: bool and int share storage as numbers, so getInt of a bool key reads 0 or 1 and getBool
// of an int key reads (value != 0). A string read of a number key, or a number read of a string
// key, returns the default.
//
// Used before open(), the store opens in memory and logs one warning: nothing is saved then.
// A damaged or foreign file is moved aside as "<file>.damaged-<n>" with one log line, and the
// store starts empty there. A store that can be read but not written is read into memory with one
// warning, and its writes wait until the file can be written.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class StoreDatabase;
struct PendingWrites;
struct StoredEntry;

class KeyValueStore {
  public:
    static KeyValueStore& instance();

    // (Re)opens the store on `path`; the parent folder is created. Returns true when the store
    // now writes that file (also after a damaged file there was replaced by an empty store),
    // false when it reads a copy in memory, or runs in memory only.
    static bool open(const std::string& path);
    // Opens the store on a new empty file in the temporary folder and returns its path; the file
    // is deleted when the store is closed or reopened elsewhere. For tests.
    static std::string openTemporary();
    // Writes everything to the file, waiting up to about 2 s for another connection's lock, and
    // closes it (values that still cannot be written are lost, with a log line). Using the store
    // afterwards opens it in memory.
    static void close();
    // "$XDG_DATA_HOME/<appName>/store.sqlite", or "~/.local/share/<appName>/store.sqlite" when
    // XDG_DATA_HOME is unset or relative. The folder is created.
    static std::string defaultPath(const std::string& appName);

    // The file the store saves to; empty while it lives in memory only or is not open.
    std::string path() const;

    bool getBool(const std::string& key, bool def) const;
    int getInt(const std::string& key, int def) const;
    std::string getString(const std::string& key, const std::string& def) const;

    // Each returns true once the value is committed to the file (or to memory, for a store that
    // lives there), false when it waits in memory for a later write (logged once). Inside a
    // batch they return true: the batch's result tells.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    bool remove(const std::string& key);

    // Runs `writes` and commits every set and remove it made as one transaction, with a single
    // write to the file: a kill leaves either all of them or none. Reads inside see the new
    // values. A batch inside another joins the outer one and returns true, as a set inside does.
    // When `writes` throws, none of its writes are kept and the exception goes on.
    // Returns true when they reached the file; false when they wait in memory (a later write
    // takes them, still together).
    bool batch(const std::function<void()>& writes);

    // Writes what waits, then moves the committed writes from the write-ahead log into the main
    // file (a checkpoint). Returns false when values still wait.
    bool flush();
    // For the frame loop, every frame: writes what waits when the last try is at least
    // kRetryInterval before `now`; does nothing when nothing waits.
    // The frame loop's form reads the clock only when something waits.
    void retryPendingWrites();
    void retryPendingWrites(std::chrono::steady_clock::time_point now);
    static constexpr std::chrono::milliseconds kRetryInterval{1000};
    // How many keys wait for a write to the file.
    std::size_t pendingWrites() const;

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

  private:
    KeyValueStore();
    ~KeyValueStore();

    // Writes what waits, then lets go of the database (and of the temporary file it leaves).
    void replace(std::unique_ptr<StoreDatabase> database, std::string temporaryPath);
    // The open database; opens one in memory (with a warning) when none is open.
    StoreDatabase& database() const;
    std::optional<StoredEntry> lookup(const std::string& key) const;
    bool put(const std::string& key, std::optional<StoredEntry> entry);
    // One transaction for everything that waits; first a writable connection for a stand-in.
    // At close no frame waits, so a lock is waited for longer.
    bool writePending(bool atClose = false);

    mutable std::unique_ptr<StoreDatabase> database_;
    std::string temporaryPath_;  // deleted with its side files when the store leaves it
    // Written values that have not reached the file yet. Reads look here first.
    std::unique_ptr<PendingWrites> pending_;
    int batchDepth_ = 0;
    std::chrono::steady_clock::time_point lastTry_;
};

}  // namespace engine
