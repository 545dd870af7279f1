/*
 * Turns relative resource names into file paths and reads the files. A requested name is first
 * checked by isSafeName, then resolveLocked tries it, and its lookup dictionary replacement if
 * there is one, under the search paths and roots, and caches what it finds. Roots, search paths,
 * dictionary and cache share one mutex, and a change to the first three clears the cache, because
 * a cached path may no longer be the first match. File contents are read after the mutex is
 * released.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/resources/PropertyList.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The name as it can be shown in a log line (NUL bytes made visible).
std::string printable(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

// "./", "." and "" all mean the root itself; used to spot duplicate search paths.
std::string searchPathKey(const std::string& path) {
    // Normalizing is purely textual, so links are not followed. "a/./b/" becomes "a/b/" and, after
    // the trailing slash is cut, "a/b"; it therefore matches "a/b".
    std::string key = fs::path(path).lexically_normal().generic_string();
    while (!key.empty() && key.back() == '/')
        key.pop_back();
    return key == "." ? std::string() : key;
}

// The error_code overload makes a missing or unreachable path simply false instead of throwing.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

Resources& Resources::instance() {
    static Resources resources;
    return resources;
}

Resources::Resources() : roots_(defaultRoots()) {}

// The order matters, since earlier roots win: the Resources folder beside the executable comes
// before the one in the working directory. If both are the same path, it is listed once.
std::vector<std::string> Resources::defaultRoots() {
    std::vector<fs::path> candidates;
    std::error_code ec;
    // Where this link does not exist the call sets ec, and the working directory is the one
    // candidate left.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        candidates.push_back(exe.parent_path() / "Resources");
    fs::path cwd = fs::current_path(ec);
    if (!ec)
        candidates.push_back(cwd / "Resources");

    std::vector<std::string> roots;
    for (const fs::path& c : candidates) {
        std::string s = c.lexically_normal().string();
        if (fs::is_directory(c, ec) && std::find(roots.begin(), roots.end(), s) == roots.end()) {
            roots.push_back(s);
        }
    }
    return roots;
}

// Relative roots are tied to the working directory of this moment, so a later change of directory
// does not move them. Empty entries are skipped, and the given order is the order of search.
void Resources::setRoots(std::vector<std::string> roots) {
    std::vector<std::string> absolute;
    for (const std::string& r : roots) {
        if (r.empty())
            continue;
        std::error_code ec;
        fs::path p = fs::absolute(r, ec);
        // When no absolute form can be made, the path is kept as given rather than dropped.
        absolute.push_back((ec ? fs::path(r) : p).lexically_normal().string());
    }
    std::lock_guard lock(mutex_);
    roots_ = std::move(absolute);
    // Cleared under the same lock that swaps the roots, so no lookup can pair new roots with old
    // paths.
    cache_.clear();
}

std::vector<std::string> Resources::roots() const {
    std::lock_guard lock(mutex_);
    return roots_;
}

// Of several spellings of one directory, the first is kept, in its place and as written. Refused
// entries are logged and the rest still apply.
void Resources::setSearchPaths(std::vector<std::string> paths) {
    std::vector<std::string> kept;
    std::vector<std::string> keys;
    for (std::string& p : paths) {
        if (!isSafeName(p)) {
            refuse(p, "search path");
            continue;
        }
        // Taken before p is moved from below.
        std::string key = searchPathKey(p);
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            continue;
        keys.push_back(key);
        kept.push_back(std::move(p));
    }
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(kept);
    cache_.clear();
}

// A path already in the list stays where it is, even when front is true.
void Resources::addSearchPath(const std::string& path, bool front) {
    if (!isSafeName(path)) {
        refuse(path, "search path");
        return;
    }
    std::lock_guard lock(mutex_);
    std::string key = searchPathKey(path);
    for (const std::string& p : searchPaths_) {
        if (searchPathKey(p) == key)
            return;
    }
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), path);
    cache_.clear();
}

std::vector<std::string> Resources::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

// Replaces the whole mapping. On failure the previous mapping is dropped as well, so names are
// then tried just as they are given.
bool Resources::loadLookupDictionary(const std::string& file) {
    auto giveUp = [&](const std::string& why) {
        logOnce(LogLevel::Warning, "resources.lookup:" + printable(file),
                "lookup dictionary \"" + printable(file) + "\" not used (" + why +
                    "); resource names stay unmapped");
        setLookupDictionary({});
        return false;
    };
    std::optional<Value> doc = PropertyList::loadFile(file);
    if (!doc)
        return giveUp("missing or unreadable");
    const Value& filenames = (*doc)["filenames"];
    // The table may sit under "filenames" or be the root dict itself. A "filenames" entry that is
    // not a dict leaves the root as the table, where it counts as an ordinary entry.
    const Value& table = filenames.type() == Value::Type::Dict ? filenames : *doc;
    if (table.type() != Value::Type::Dict)
        return giveUp("its root is not a dict");

    std::map<std::string, std::string> mapping;
    for (const auto& [logical, real] : table.asDict()) {
        if (real.type() != Value::Type::String) {
            logOnce(LogLevel::Warning, "resources.lookup-entry:" + file + ":" + logical,
                    "lookup dictionary \"" + file + "\": entry \"" + logical +
                        "\" is not a string, skipped");
            continue;
        }
        mapping.emplace(logical, real.asString());
    }
    setLookupDictionary(std::move(mapping));
    return true;
}

// Drops unsafe targets and keeps the others. Keys need no check here, because fullPathFor, exists
// and readFile test the requested name before it is looked up.
void Resources::setLookupDictionary(std::map<std::string, std::string> logicalToReal) {
    for (auto it = logicalToReal.begin(); it != logicalToReal.end();) {
        if (isSafeName(it->second)) {
            ++it;
            continue;
        }
        refuse(it->second, "lookup target of \"" + printable(it->first) + "\"");
        // erase returns the next entry, so the loop must not advance again. The refusal is logged
        // first, while the entry still exists.
        it = logicalToReal.erase(it);
    }
    std::lock_guard lock(mutex_);
    lookup_ = std::move(logicalToReal);
    cache_.clear();
}

std::map<std::string, std::string> Resources::lookupDictionary() const {
    std::lock_guard lock(mutex_);
    return lookup_;
}

// Three outcomes: the full path when found, the name unchanged when not found, and an empty string
// when refused. A non-empty result is therefore no proof that the file exists; exists() tells
// that.
std::string Resources::fullPathFor(const std::string& name) {
    if (!isSafeName(name))
        return refuse(name, "resource name"), std::string();
    std::lock_guard lock(mutex_);
    std::string resolved = resolveLocked(name);
    return resolved.empty() ? name : resolved;
}

bool Resources::exists(const std::string& name) {
    if (!isSafeName(name))
        return refuse(name, "resource name");
    std::lock_guard lock(mutex_);
    return !resolveLocked(name).empty();
}

std::optional<std::string> Resources::readFile(const std::string& name) {
    if (!isSafeName(name))
        return refuse(name, "resource name"), std::nullopt;
    std::string path;
    {
        // The lock covers the lookup alone, so reading a large file does not hold up other
        // threads.
        std::lock_guard lock(mutex_);
        path = resolveLocked(name);
    }
    if (path.empty())
        return std::nullopt;
    return readFileAtPath(path);
}

// Takes a finished path and does no name check, root search or caching.
std::optional<std::string> Resources::readFileAtPath(const std::string& absolutePath) {
    if (!isRegularFile(absolutePath))
        return std::nullopt;
    std::ifstream in(absolutePath, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read in blocks straight into the string (a character at a time through the stream
    // buffer costs several instructions a byte); a file that changes size meanwhile is read to
    // its end all the same.
    std::string bytes;
    char block[64 * 1024];
    // The last, partial block makes read() fail while gcount() is still above zero, hence the
    // second test. A file of 100000 bytes arrives as 65536 and 34464 bytes, then a count of 0 ends
    // the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets the eof and fail bits, which is normal here; the bad bit means a real
    // read error, and the partial bytes are discarded.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// Looks at whole components: "a/../b" is refused, while "a..b" and "..." pass. The empty name
// passes too, which lets "" serve as a search path for the root itself.
bool Resources::isSafeName(std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        return false;
    if (!name.empty() && (name.front() == '/' || name.front() == '\\'))
        return false;
    // Backslashes count as separators too: a name written on another system must not climb.
    std::size_t start = 0;
    // start may equal the size, giving an empty last component. For "ab", end is 2 and start
    // becomes 3, which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

void Resources::reset() {
    // Gathered before locking, since it touches the file system.
    std::vector<std::string> roots = defaultRoots();
    std::lock_guard lock(mutex_);
    roots_ = std::move(roots);
    searchPaths_.clear();
    lookup_.clear();
    cache_.clear();
}

// The caller must hold mutex_ and have checked the name. The first regular file wins: the mapped
// name is tried everywhere before the original, and each search path goes through all roots before
// the next path. Two names, two paths and two roots mean at most eight probes.
std::string Resources::resolveLocked(const std::string& name) {
    // A hit is returned without looking at the disk again. Misses are not stored, so a file
    // created later can still be found.
    if (auto hit = cache_.find(name); hit != cache_.end())
        return hit->second;

    std::vector<std::string> names;
    if (auto mapped = lookup_.find(name); mapped != lookup_.end() && mapped->second != name) {
        names.push_back(mapped->second);
    }
    names.push_back(name);
    // Stands in for an empty list. Once search paths are set, the root itself is searched only if
    // one of them names it, such as "" or ".".
    static const std::vector<std::string> kRootsOnly{""};
    const std::vector<std::string>& paths = searchPaths_.empty() ? kRootsOnly : searchPaths_;

    for (const std::string& candidate : names) {
        for (const std::string& searchPath : paths) {
            for (const std::string& root : roots_) {
                fs::path p = (fs::path(root) / searchPath / candidate).lexically_normal();
                if (isRegularFile(p)) {
                    std::string found = p.string();
                    // Stored under the requested name, not the mapped one, because that is what
                    // the next call looks up.
                    cache_.emplace(name, found);
                    return found;
                }
            }
        }
    }
    return {};
}

// The result is always false, so a bool caller can return it directly. The log key joins the kind
// of use and the name, which keeps different refusals apart.
bool Resources::refuse(std::string_view name, std::string_view what) const {
    std::string shown = printable(name);
    logOnce(LogLevel::Warning, "resources.refused:" + std::string(what) + ":" + shown,
            "refused " + std::string(what) + " \"" + shown +
                "\": it must be relative and stay below the resource roots (no \"..\" "
                "component, no leading '/', no NUL byte)");
    return false;
}

}  // namespace engine
