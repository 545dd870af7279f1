#pragma once
// The game's key-value store: typed values (bool, int, string) under string keys, kept in one
// SQLite file. Every set is its own committed transaction, so a crash or kill at any moment keeps
// every value whose set had returned.
//
// Kinds: bool and int share storage as numbers, so getInt of a bool key reads 0 or 1 and getBool
// of an int key reads (value != 0). A string read of a number key, or a number read of a string
// key, returns the default.
//
// Used before open(), the store opens in memory and logs one warning: nothing is saved then.
// A damaged or foreign file is moved aside as "<file>.damaged-<n>" with one log line, and the
// store starts empty there. A store that cannot be written is read into memory with one warning.
#include <memory>
#include <string>

namespace engine {

class StoreDatabase;

class KeyValueStore {
  public:
    static KeyValueStore& instance();

    // (Re)opens the store on `path`; the parent folder is created. Returns true when the store
    // now lives in that file (also after a damaged file there was replaced by an empty store),
    // false when it fell back to memory.
    static bool open(const std::string& path);
    // Opens the store on a new empty file in the temporary folder and returns its path; the file
    // is deleted when the store is closed or reopened elsewhere. For tests.
    static std::string openTemporary();
    // Writes everything to the file and closes it. Using the store afterwards opens it in memory.
    static void close();
    // "$XDG_DATA_HOME/<appName>/store.sqlite", or "~/.local/share/<appName>/store.sqlite" when
    // XDG_DATA_HOME is unset or relative. The folder is created.
    static std::string defaultPath(const std::string& appName);

    // The file the store lives in; empty while it lives in memory or is not open.
    std::string path() const;

    bool getBool(const std::string& key, bool def) const;
    int getInt(const std::string& key, int def) const;
    std::string getString(const std::string& key, const std::string& def) const;

    // Each returns true once the value is committed; false (with a log line) when the write
    // failed, for example on a full disk.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    void remove(const std::string& key);
    // Moves the committed writes from the write-ahead log into the main file (a checkpoint).
    // Not needed for durability; keeps the log small and the main file current.
    void flush();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

  private:
    KeyValueStore();
    ~KeyValueStore();

    void replace(std::unique_ptr<StoreDatabase> database, std::string temporaryPath);
    // The open database; opens one in memory (with a warning) when none is open.
    StoreDatabase& database() const;

    mutable std::unique_ptr<StoreDatabase> database_;
    std::string temporaryPath_;  // deleted with its side files when the store leaves it
};

}  // namespace engine
