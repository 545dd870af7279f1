/*
 * Chooses the default store path and does the file work around a SQLite database: setting it
 * aside, deleting it, testing its folder and encoding its path. SQLite names its side files by
 * appending a suffix to the database path, so moving or deleting has to handle them along with the
 * main file. Connections to the database must be closed before either is done.
 */
#include "storage/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine::store_files {
namespace fs = std::filesystem;

namespace {

// SQLite keeps these beside a database: the write-ahead log, its shared-memory index and the
// rollback journal.
constexpr const char* kWalSuffix = "-wal";
constexpr const char* kShmSuffix = "-shm";
constexpr const char* kJournalSuffix = "-journal";

// Falls back from XDG_DATA_HOME to HOME, then to the working directory; HOME=/home/me gives
// /home/me/.local/share.
fs::path dataHome() {
    // Relative values are ignored, as the XDG base directory rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".local" / "share";
    return fs::current_path() / ".local" / "share";
}

}  // namespace

std::string defaultPath(const std::string& appName) {
    fs::path folder = dataHome() / appName;
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that already exists sets no error.
    if (error) {
        logWarning("key-value store: cannot create the folder " + folder.string() + " (" +
                   error.message() + "); check its permissions or pass another store path");
    }
    return (folder / "store.sqlite").string();
}

std::string moveAside(const std::string& path, std::error_code& error) {
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".damaged-" + std::to_string(n);
        // A leftover log also makes a name unusable, since SQLite would pair it with the file
        // moved there.
        if (!fs::exists(target) && !fs::exists(target + kWalSuffix))
            break;
    }
    // The main file goes first: if this fails, the side files are still in place beside it.
    fs::rename(path, target, error);
    if (error)
        return {};
    // The log belongs to the damaged file: left here it could be replayed into the fresh store.
    // Moved with the same suffix, the pair still opens together.
    for (const char* suffix : {kWalSuffix, kJournalSuffix}) {
        std::error_code sideError;
        if (!fs::exists(path + suffix, sideError))
            continue;
        fs::rename(path + suffix, target + suffix, sideError);
        if (sideError)
            fs::remove(path + suffix, sideError);
    }
    std::error_code ignored;
    // SQLite rebuilds this index from the log, so it need not be kept.
    fs::remove(path + kShmSuffix, ignored);
    return target;
}

std::string uriPath(const std::string& path) {
    std::error_code ignored;
    const std::string absolute = fs::absolute(path, ignored).string();
    std::string out;
    // Bytes must be unsigned for isalnum and for the shift: 0xC3 becomes "%C3", a space "%20".
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

bool folderWritable(const std::string& path) {
    std::error_code ignored;
    fs::path folder = fs::absolute(path, ignored).parent_path();
    // AT_EACCESS tests the effective user, the one file creation is checked against.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

void removeWithSideFiles(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    for (const char* suffix : {kWalSuffix, kShmSuffix, kJournalSuffix}) {
        fs::remove(path + suffix, ignored);
    }
}

}  // namespace engine::store_files
