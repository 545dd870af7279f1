/*
 * Turns a family name, or the name of a font file, into paths of files that can be opened. The
 * plist of families is read into a FontList, which stays in a static cache until the list resolves
 * to another path. fontFilesForFamily takes the file names from it, resolves them one by one and
 * drops those it cannot find. When the list is absent or has no usable family, it returns the
 * last-resort font instead. Problems go to the log, and the caller sees only a different, shorter
 * or empty result.
 */
#include "text/FontFamilies.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"

namespace engine::text {
namespace {

namespace fs = std::filesystem;

// The error_code overload answers false for a missing or unreachable path instead of throwing.
bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Only the characters of `s` are lowered, so `suffix` must be given in lower case: "A.TTF" matches
// ".ttf", but nothing can match ".TTF".
bool endsWith(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = s[s.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[i])
            return false;
    }
    return true;
}

bool isFontFileName(const std::string& name) {
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc");
}

struct FontList {
    std::string path;  // resolved file; empty when there is no list
    std::map<std::string, std::vector<std::string>> families;
};

FontList readFontList() {
    FontList list;
    Resources& resources = Resources::instance();
    if (!resources.exists(kFontListName))
        return list;
    // Set before reading, so a list that fails to parse still carries its path: fontList then does
    // not read it again, and fontFilesForFamily can tell it from an absent list.
    list.path = resources.fullPathFor(kFontListName);
    std::optional<std::string> bytes = resources.readFile(kFontListName);
    // Stands as the reason when readFile gives nothing, since parse is not called then.
    std::string why = "the file cannot be read";
    std::optional<Value> root = bytes ? PropertyList::parse(*bytes, &why) : std::nullopt;
    if (root && root->type() != Value::Type::Dict) {
        why = "the top level is not a dict of family names";
        root.reset();
    }
    if (!root) {
        logOnce(LogLevel::Error, "font-list:" + list.path,
                std::string("cannot read ") + kFontListName + " (" + list.path + "): " + why +
                    "; system-font labels use " + kLastResortFont);
        list.families.clear();
        return list;
    }
    for (const auto& [family, files] : root->asDict()) {
        std::vector<std::string> names;
        // A family may also be a plain string, which counts as a list of one file; entries of an
        // array that are not strings are skipped.
        if (files.type() == Value::Type::String)
            names.push_back(files.asString());
        for (const Value& file : files.asArray()) {
            if (file.type() == Value::Type::String)
                names.push_back(file.asString());
        }
        if (names.empty()) {
            logOnce(LogLevel::Warning, "font-list-family:" + list.path + ":" + family,
                    std::string(kFontListName) + ": family \"" + family +
                        "\" lists no font files; it is ignored");
            continue;
        }
        list.families.emplace(family, std::move(names));
    }
    return list;
}

// Read again only when the list resolves to another file (other roots), so tests and tools
// that switch roots see their own list.
const FontList& fontList() {
    static std::optional<FontList> cached;
    Resources& resources = Resources::instance();
    // An absent list gives an empty path, equal to that of the cached empty FontList, so its
    // absence is remembered as well.
    const std::string path =
        resources.exists(kFontListName) ? resources.fullPathFor(kFontListName) : std::string();
    if (!cached || cached->path != path)
        cached = readFontList();
    return *cached;
}

// Looks in the list's folder first, so a font beside the list wins over a resource of the same
// name. The name is checked before the join, because an absolute name would replace `listFolder`
// there.
std::optional<std::string> resolveFontFile(const std::string& file, const fs::path& listFolder) {
    if (!Resources::isSafeName(file))
        return std::nullopt;
    if (!listFolder.empty() && isRegularFile(listFolder / file))
        return (listFolder / file).string();
    Resources& resources = Resources::instance();
    if (resources.exists(file))
        return resources.fullPathFor(file);
    return std::nullopt;
}

std::vector<std::string> lastResort(const std::string& why) {
    Resources& resources = Resources::instance();
    if (!resources.exists(kLastResortFont)) {
        logOnce(LogLevel::Error, "font-last-resort-missing",
                why + ", and the last-resort font \"" + kLastResortFont +
                    "\" is not below the resource roots either; system-font labels stay empty");
        return {};
    }
    const std::string path = resources.fullPathFor(kLastResortFont);
    logOnce(LogLevel::Warning, "font-last-resort", why + "; system-font labels use " + path);
    return {path};
}

}  // namespace

std::vector<std::string> fontFilesForFamily(const std::string& family) {
    const FontList& list = fontList();
    const fs::path listFolder = list.path.empty() ? fs::path() : fs::path(list.path).parent_path();

    std::vector<std::string> names;
    // Tested before the list, so a font file name works without one, and a family whose own name
    // ends in ".ttf" is not looked up.
    if (isFontFileName(family)) {
        names.push_back(family);
    } else if (list.path.empty()) {
        return lastResort(std::string("no font list ") + kFontListName);
    } else if (list.families.empty()) {
        return lastResort(std::string("no usable family in ") + kFontListName);
    } else if (auto it = list.families.find(family); it != list.families.end()) {
        names = it->second;
    } else {
        // The map is sorted by name: with "Verdana" and "Arial" listed, an unknown family gets
        // Arial's files whatever their order in the plist.
        const auto& first = *list.families.begin();
        if (!family.empty()) {
            logOnce(LogLevel::Info, "font-family-unknown:" + family,
                    "font family \"" + family + "\" is not in " + kFontListName + "; using \"" +
                        first.first + "\"");
        }
        names = first.second;
    }

    std::vector<std::string> paths;
    // Files after a missing one move up: when the first of two is not found, the second becomes
    // the main face. If none is found the result is empty; the last-resort font does not step in
    // here.
    for (const std::string& name : names) {
        if (auto path = resolveFontFile(name, listFolder)) {
            paths.push_back(*path);
        } else {
            logOnce(LogLevel::Error, "font-file:" + name,
                    "cannot find font file \"" + name + "\" (family \"" + family + "\") next to " +
                        kFontListName + " or below the resource roots");
        }
    }
    return paths;
}

}  // namespace engine::text
