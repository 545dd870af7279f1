// Looking texts up through the resource search paths: the shipped English file, the per-file
// fallback between languages, and what happens without a usable file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "services/LocalizedString.h"

namespace {

using engine::Resources;
using testing_support::GameHarness;
using testing_support::GameHarnessOptions;

// Counts Warning records whose text contains `word`; records of other levels are ignored. The
// count covers everything logged since the last engine::clearLogRecords(), so a test has to clear
// the log before the lookups it wants to measure.
int warningsAbout(const std::string& word) {
    const auto& records = engine::logRecords();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
        return r.level == engine::LogLevel::Warning && r.text.find(word) != std::string::npos;
    }));
}

class LocalizedStringTest : public ::testing::Test {
  protected:
    // A harness over the temporary folder, searching `paths`, with "LocalizedStr" mapped to the
    // text file's name as fileLookup.plist does.
    void startOnFolder(std::vector<std::string> paths) {
        // With gameResources off and the temporary folder as an extra root, a lookup finds only
        // the files a test has written, so a missing file really is missing.
        harness_ =
            std::make_unique<GameHarness>(GameHarnessOptions{.extraRoots = {dir_.path().string()},
                                                             .gameResources = false,
                                                             .searchPaths = std::move(paths)});
        // The dictionary is set by hand because no fileLookup.plist lies in the temporary folder.
        // The log is cleared last, so that warnings from building the harness do not count in
        // warningsAbout.
        Resources::instance().setLookupDictionary({{"LocalizedStr", "LocalizedStr.strings"}});
        engine::clearLogRecords();
    }

    // Declared before harness_ and therefore destroyed after it: the folder object outlives the
    // harness that searches it.
    testing_support::TempDir dir_;
    std::unique_ptr<GameHarness> harness_;
};

TEST_F(LocalizedStringTest, ShippedEnglishTextsThroughTheLookupDictionary) {
    // The game harness searches the shipped resources as start-up does for English, with the
    // lookup dictionary loaded.
    harness_ = std::make_unique<GameHarness>();
    EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "Yes");
    EXPECT_STREQ(LocalizedString("back_quit_des", nullptr), "Do you want to quit the game?");
    // "\n" in the file is a line break in the text.
    EXPECT_NE(std::string(LocalizedString("no_coins_content", nullptr)).find('\n'),
              std::string::npos);
}

TEST_F(LocalizedStringTest, MissingKeyAndEmptyValueGiveTheKeyPointerItself) {
    dir_.write("share/Localized_en/LocalizedStr.strings",
               "\"dialog_ok\" = \"OK\";\n\"blank\" = \"\";\n");
    startOnFolder({"share/Localized_en"});
    // The keys are kept in named pointers because EXPECT_EQ on two const char* compares addresses.
    // EXPECT_STREQ would also accept a copy of the key, and two equal literals need not share one
    // address.
    const char* missing = "no_such_key";
    const char* blank = "blank";
    EXPECT_EQ(LocalizedString(missing, nullptr), missing);
    EXPECT_EQ(LocalizedString(blank, nullptr), blank);
    EXPECT_STREQ(LocalizedString("dialog_ok", nullptr), "OK");
    // A null key gives an empty string, not null: EXPECT_STREQ treats the two as different.
    EXPECT_STREQ(LocalizedString(nullptr, nullptr), "");
}

TEST_F(LocalizedStringTest, KeyMissingInTheCurrentLanguageShowsTheKeyNotTheEnglishText) {
    dir_.write("share/Localized_en/LocalizedStr.strings",
               "\"dialog_yes\" = \"Yes\";\n\"only_english\" = \"English only\";\n");
    dir_.write("share/Localized_fr/LocalizedStr.strings", "\"dialog_yes\" = \"Oui\";\n");
    // The first folder holds no text file, so the search goes on to the French one and stops
    // there. The fallback works per file, not per key: "only_english" stands in the English file,
    // which is not read once the French file is found.
    startOnFolder({"share/Localized_other_font", "share/Localized_fr", "share/Localized_en", "./"});
    EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "Oui");
    EXPECT_STREQ(LocalizedString("only_english", nullptr), "only_english");
}

TEST_F(LocalizedStringTest, PurgeRereadsThroughTheSearchPathsThenInForce) {
    dir_.write("share/Localized_en/LocalizedStr.strings", "\"dialog_yes\" = \"Yes\";\n");
    dir_.write("share/Localized_de/LocalizedStr.strings", "\"dialog_yes\" = \"Ja\";\n");
    startOnFolder({"share/Localized_en"});
    // This lookup loads the table. Without it, the next one would load through the changed paths
    // and give "Ja".
    EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "Yes");

    // The German folder now comes first, yet only the purge lets it take effect: "Yes" before it,
    // "Ja" after it.
    Resources::instance().setSearchPaths({"share/Localized_de", "share/Localized_en"});
    EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "Yes");  // the table stays
    PurgeLocalizedStringCache();
    EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "Ja");
}

TEST_F(LocalizedStringTest, MissingFileGivesKeysLogsOnceAndIsReadOnceItAppears) {
    startOnFolder({"share/Localized_en"});
    // Three lookups, one of them a repeat, each return the caller's own pointer and together leave
    // a single warning.
    for (const char* key : {"dialog_yes", "dialog_no", "dialog_yes"}) {
        EXPECT_EQ(LocalizedString(key, nullptr), key);
    }
    EXPECT_EQ(warningsAbout("LocalizedStr"), 1);

    // The table is loaded whenever it is empty, so a file that turns up later is used.
    dir_.write("share/Localized_en/LocalizedStr.strings", "\"dialog_yes\" = \"Yes\";\n");
    EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "Yes");
}

TEST_F(LocalizedStringTest, FileWithoutEntriesGivesKeysAndLogsOnce) {
    struct Case {
        const char* name;
        const char* bytes;
    };
    for (const Case& c : {Case{"empty", ""}, Case{"comments only", "// nothing here\n"},
                          Case{"a single line feed", "\n"}}) {
        // Each case gets its own folder and harness, so one warning is expected every time, even
        // though the case before has already logged one. `harness` is declared after `dir` and
        // goes first.
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        dir.write("share/Localized_en/LocalizedStr.strings", c.bytes);
        GameHarness harness({.extraRoots = {dir.path().string()},
                             .gameResources = false,
                             .searchPaths = {"share/Localized_en"}});
        Resources::instance().setLookupDictionary({{"LocalizedStr", "LocalizedStr.strings"}});
        engine::clearLogRecords();
        EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "dialog_yes");
        EXPECT_STREQ(LocalizedString("dialog_no", nullptr), "dialog_no");
        // Two lookups, one warning. Its wording differs from that for a missing file: the file was
        // found but gave no entries.
        EXPECT_EQ(warningsAbout("holds no entries"), 1);
    }
}

}  // namespace
