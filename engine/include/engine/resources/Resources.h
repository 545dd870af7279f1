#pragma once
// Finding the game's files: resource roots, search paths below them and a lookup dictionary.
//
// A logical name such as "images/button.png" is resolved as follows: if the lookup dictionary
// maps it, the mapped name is searched first and then the name itself; for each search path in
// order, for each root in order, the first candidate <root>/<path>/<name> that is a regular file
// wins. Search path order beats root order. Without a match fullPathFor returns the name as
// given. Results are cached until roots, search paths or the dictionary change.
//
// Names come from layout and data files, so they are kept below the roots: a name that is
// absolute, has a ".." component or contains a NUL byte is refused (logged once per name).
// Search path entries are checked the same way when set.
//
// One instance per process; the frame loop and loaders share it. Calls are serialised by a
// mutex, so loader threads may use it too.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Resources {
  public:
    static Resources& instance();

    // Absolute folders (relative ones are made absolute against the current directory).
    void setRoots(std::vector<std::string> roots);
    std::vector<std::string> roots() const;
    // "Resources" next to the executable, then "Resources" in the current directory, each only
    // if it is a folder.
    static std::vector<std::string> defaultRoots();

    // Entries relative to the roots ("share/Localized_zh", "rtl", "./"). Unsafe entries are
    // dropped and logged. An empty list searches the roots themselves.
    void setSearchPaths(std::vector<std::string> paths);
    // Appends, or puts first with `front`; an unsafe or duplicate entry is ignored.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> searchPaths() const;

    // Reads a property list found through the search paths. Schema:
    //   <dict><key>filenames</key><dict><key>logical.png</key><string>real.png</string>...
    // or a top-level dict of strings. Replaces the dictionary; entries whose value is not a
    // string or not a safe name are skipped. A missing or bad file leaves every name unmapped
    // (logged once) and returns false.
    bool loadLookupDictionary(const std::string& file);
    void setLookupDictionary(std::map<std::string, std::string> logicalToReal);
    std::map<std::string, std::string> lookupDictionary() const;

    // See the top of this file. Empty for a refused name.
    std::string fullPathFor(const std::string& name);
    // True when `name` resolves to a regular file below a root.
    bool exists(const std::string& name);
    // The whole file as bytes; nullopt when the name is refused or not found below a root.
    // A missing file is not logged here: the caller says what it could not load.
    std::optional<std::string> readFile(const std::string& name);
    // For trusted paths that the engine itself builds; no root or name checks.
    static std::optional<std::string> readFileAtPath(const std::string& absolutePath);

    // False for absolute names, names with a ".." component ('/' or '\\' separated) and names
    // holding a NUL byte.
    static bool isSafeName(std::string_view name);

    // Default roots, no search paths, no dictionary, empty cache.
    void reset();

  private:
    Resources();
    // The resolved path, or empty when nothing below the roots matches. Caller holds mutex_.
    std::string resolveLocked(const std::string& name);
    bool refuse(std::string_view name, std::string_view what) const;

    mutable std::mutex mutex_;
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::map<std::string, std::string> lookup_;
    // Logical name -> resolved path; only hits are kept, so a file added later is still found.
    std::unordered_map<std::string, std::string> cache_;
};

}  // namespace engine
