// Every file and frame name that the layouts and the game's code use resolves through the
// search paths the game sets for each language (and for a language without a folder of its
// own), and the names that differ per language come from that language's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "services/LocalizedString.h"
#include "services/ResourcePaths.h"

namespace {

using engine::FrameCatalog;
using engine::Resources;
namespace fs = std::filesystem;

// Each code gives one run of each test in this suite. "ar" is the one for which SetUp passes true
// as the second argument of resourceSearchPaths, and "nl" plays the language without a folder of
// its own, so it is expected to end up with English texts.
const char* const kLanguages[] = {"en", "zh", "pt", "es", "de", "it", "fr", "ru",
                                  "vi", "ar", "th", "tr", "ms", "ja", "ko", "nl"};

// Sheets the game loads at start-up; layout frames may come from them too.
const char* const kCodeSheets[] = {"syms.plist", "text.plist"};
// "LocalizedStr" has no extension: it is found as LocalizedStr.strings through the lookup
// dictionary, so this list can resolve only after SetUp has loaded that dictionary.
const char* const kCodeFiles[] = {
    "sounds/game_music.mp3",
    "sounds/button_click.wav",
    "sounds/syms.wav",
    "sounds/bubbleStick.mp3",
    "sounds/tap-0.mp3",
    "sounds/tap-1.mp3",
    "sounds/tap-2.mp3",
    "sounds/tap-3.mp3",
    "sounds/Good.wav",
    "sounds/info_swoop_in1.wav",
    "sounds/finish-stage.wav",
    "sounds/win.wav",
    "sounds/gameover-short.mp3",
    "font/font_white.fnt",
    "particles/bomb.plist",
    "particles/bg-stars.plist",
    "help.png",
    "fileLookup.plist",
    "LocalizedStr",
};
// These have to be found with just kCodeSheets loaded, since the code can't count on a layout's
// own sheets being there.
const char* const kCodeFrames[] = {
    "syms/0.png",
    "syms/1.png",
    "syms/2.png",
    "syms/3.png",
    "syms/4.png",
    "syms/0s.png",
    "syms/1s.png",
    "syms/2s.png",
    "syms/3s.png",
    "syms/4s.png",
    "syms/11.png",
    "syms/12.png",
    "text/Good.png",
    "text/Amazing.png",
    "text/Unbelievable.png",
    "text/Record-breaking.png",
    "images/bg_toast.png",
    "text/Level-completed.png",
    "text/game-over.png",
};

// Names inside one layout file.
struct LayoutNames {
    // Path relative to the resource root. It starts each fault message, so that twins with the
    // same file name in different folders can be told apart.
    std::string layout;
    std::set<std::string> sheets;
    std::set<std::string> frames;        // "frame": a sprite-sheet frame
    std::set<std::string> files;         // "file", "font", "titleFont": a file
    std::set<std::string> frameOrFiles;  // backgrounds and menu item pictures: either
};

// Walks the tree depth first and sorts names into the sets by the key they hang on. Values that
// are neither objects nor arrays end the recursion, and the sets drop names that come up again.
void collectNames(const nlohmann::json& node, LayoutNames& names) {
    if (node.is_array()) {
        for (const auto& item : node)
            collectNames(item, names);
        return;
    }
    // A bare string inside an array ends here too: without a key there is no telling which set it
    // belongs to.
    if (!node.is_object())
        return;
    for (const auto& [key, value] : node.items()) {
        if (value.is_string()) {
            const std::string name = value.get<std::string>();
            if (name.empty())
                continue;
            if (key == "frame") {
                names.frames.insert(name);
            } else if (key == "file" || key == "font" || key == "titleFont") {
                names.files.insert(name);
            } else if (key == "background" || key == "normal" || key == "selected" ||
                       key == "disabled") {
                names.frameOrFiles.insert(name);
            }
        } else if (key == "backgrounds" && value.is_object()) {
            // The keys in here are states, which the key checks above may not know, so the
            // pictures are taken by value instead of through the recursive walk.
            for (const auto& [state, picture] : value.items()) {
                if (picture.is_string())
                    names.frameOrFiles.insert(picture.get<std::string>());
            }
        } else if (key != "titles" && key != "sequences") {
            // Subtrees under "titles" and "sequences" are not entered, so a key such as "frame" or
            // "file" inside them isn't taken for a name to resolve.
            collectNames(value, names);
        }
    }
}

// Reads straight from the disk and not through Resources, so each language checks the same set of
// layouts. A file that isn't a JSON object adds a line to `faults` and is left out of the result,
// and the remaining files are still read.
std::vector<LayoutNames> readLayouts(std::vector<std::string>* faults) {
    std::vector<LayoutNames> layouts;
    // Every layout: the root ones and their twins in "rtl" and the language folders.
    for (const auto& entry : fs::recursive_directory_iterator(PROJECT_RESOURCES_DIR)) {
        if (entry.path().extension() != ".ccbi")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        LayoutNames names;
        names.layout = fs::relative(entry.path(), PROJECT_RESOURCES_DIR).string();
        // With exceptions off, a syntax error gives a discarded value instead of a throw, hence
        // the is_discarded() check that follows.
        const auto doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded() || !doc.is_object()) {
            faults->push_back(names.layout + " is not a JSON object");
            continue;
        }
        // `doc` is const, and operator[] on a const object must not be given a missing key, so
        // contains() has to come first.
        if (doc.contains("sheets") && doc["sheets"].is_array()) {
            for (const auto& sheet : doc["sheets"]) {
                if (sheet.is_string())
                    names.sheets.insert(sheet.get<std::string>());
            }
        }
        if (doc.contains("root"))
            collectNames(doc["root"], names);
        layouts.push_back(std::move(names));
    }
    return layouts;
}

class NameResolutionTest : public ::testing::TestWithParam<const char*> {
  protected:
    // The order matters: clearCaches ends by resetting Resources, so it must run before the roots
    // and search paths are set, and the dictionary is itself looked up by a bare name, so it comes
    // last.
    void SetUp() override {
        engine::setLogEcho(false);
        clearCaches();
        auto& resources = Resources::instance();
        resources.setRoots({PROJECT_RESOURCES_DIR});
        const std::string code = GetParam();
        resources.setSearchPaths(resourceSearchPaths(code, code == "ar"));
        lookupLoaded = resources.loadLookupDictionary("fileLookup.plist");
    }
    void TearDown() override {
        clearCaches();
        engine::clearLogRecords();
        engine::setLogEcho(true);
    }
    // The caches are process-wide. Without this, a sheet or text loaded for one language could
    // answer for the next and hide a name that doesn't resolve.
    static void clearCaches() {
        FrameCatalog::instance().removeAll();
        engine::TextureCache::instance().removeAll();
        PurgeLocalizedStringCache();
        Resources::instance().reset();
    }
    // The folder below the root that `name` resolves to ("share/Localized_zh", "" for the root).
    static std::string folderOf(const std::string& name, const std::string& realName) {
        // `realName` is the file name after the dictionary lookup and may be longer than `name`. A
        // path outside the root, or one too short to hold it, is returned whole, so the failed
        // comparison shows what was found.
        const std::string path = Resources::instance().fullPathFor(name);
        const std::string root = std::string(PROJECT_RESOURCES_DIR) + "/";
        if (path.rfind(root, 0) != 0 || path.size() < root.size() + realName.size())
            return path;
        // For "LocalizedStr" in Chinese, root + "share/Localized_zh/LocalizedStr.strings" loses
        // the root and the 20 characters of the real name. That leaves "share/Localized_zh/", and
        // the loop below takes off the slash. A leftover "./" shrinks to "", the root.
        std::string folder = path.substr(root.size(), path.size() - root.size() - realName.size());
        while (!folder.empty() && (folder.back() == '/' || folder.back() == '.'))
            folder.pop_back();
        return folder;
    }

    // Kept from SetUp so that the test of the code's names can stop at once with the file's name;
    // the other tests don't look at it.
    bool lookupLoaded = false;
};

TEST_P(NameResolutionTest, EveryNameOfTheCodeResolves) {
    ASSERT_TRUE(lookupLoaded) << "fileLookup.plist";
    auto& resources = Resources::instance();
    auto& frames = FrameCatalog::instance();
    for (const char* sheet : kCodeSheets)
        EXPECT_TRUE(frames.addSheet(sheet)) << sheet;
    for (const char* file : kCodeFiles)
        EXPECT_TRUE(resources.exists(file)) << file;
    for (const char* frame : kCodeFrames)
        EXPECT_TRUE(frames.hasFrame(frame)) << frame;
    // The text table comes through the lookup dictionary and holds the texts.
    EXPECT_STRNE(LocalizedString("dialog_ok", nullptr), "dialog_ok");
}

// Gathers faults from all layouts into one message instead of stopping at the first, so a single
// run lists what is unresolved in the language.
TEST_P(NameResolutionTest, EveryNameOfTheLayoutsResolves) {
    std::vector<std::string> faults;
    const std::vector<LayoutNames> layouts = readLayouts(&faults);
    ASSERT_FALSE(layouts.empty()) << "no layout file in " << PROJECT_RESOURCES_DIR;
    auto& resources = Resources::instance();
    auto& frames = FrameCatalog::instance();
    for (const LayoutNames& names : layouts) {
        // Emptied for each layout, so that a frame found only in another layout's sheet isn't
        // counted as present. The start-up sheets go back in first, because layouts may use them
        // without listing them.
        frames.removeAll();
        for (const char* sheet : kCodeSheets)
            frames.addSheet(sheet);
        for (const std::string& sheet : names.sheets) {
            if (!frames.addSheet(sheet))
                faults.push_back(names.layout + ": sheet " + sheet);
        }
        for (const std::string& frame : names.frames) {
            if (!frames.hasFrame(frame))
                faults.push_back(names.layout + ": frame " + frame);
        }
        for (const std::string& file : names.files) {
            if (!resources.exists(file))
                faults.push_back(names.layout + ": file " + file);
        }
        // A fault only when both lookups miss, because the layout doesn't say whether the name is
        // a frame or a file.
        for (const std::string& picture : names.frameOrFiles) {
            if (!frames.hasFrame(picture) && !resources.exists(picture)) {
                faults.push_back(names.layout + ": picture " + picture);
            }
        }
    }
    std::string list;
    for (const std::string& fault : faults)
        list += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << "unresolved in language " << GetParam() << ":" << list;
}

// The files that differ per language come from the folders docs/texts.md names for it.
TEST_P(NameResolutionTest, LanguageFilesComeFromTheLanguagesFolders) {
    const std::string code = GetParam();
    // For "pt" the texts come from share/Localized_pt and the font from
    // share/Localized_other_font/font. "nl" gets the English texts but the font in the root, not
    // the one that "en" uses.
    const bool ownFolder = code != "nl";
    const std::string texts = ownFolder ? "share/Localized_" + code : "share/Localized_en";
    const std::string font = code == "zh" ? "share/Localized_zh/font"
                             : ownFolder  ? "share/Localized_other_font/font"
                                          : "font";
    EXPECT_EQ(folderOf("LocalizedStr", "LocalizedStr.strings"), texts);
    EXPECT_EQ(folderOf("help.png", "help.png"), texts);
    EXPECT_EQ(folderOf("text.plist", "text.plist"), texts);
    EXPECT_EQ(folderOf("syms-words.plist", "syms-words.plist"), texts);
    EXPECT_EQ(folderOf("font/font_white.fnt", "font_white.fnt"), font);
    // The star sheet is shared: it comes from the root whatever the language.
    EXPECT_EQ(folderOf("syms.plist", "syms.plist"), "");
}

// The code becomes the end of the test's name, as in EveryNameOfTheCodeResolves/zh, so a single
// language can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Languages, NameResolutionTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
