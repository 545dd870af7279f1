/*
 * Checks the ordered folder list that resourceSearchPaths builds from a language code and an
 * Arabic flag. A table first fixes the exact list for each combination, then the folders named for
 * the supported codes are looked for on disk. Order counts as much as content, because a folder
 * earlier in the list wins over a later one.
 */
#include "services/ResourcePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

struct SearchPathCase {
    std::string language;
    bool isArabic;
    Paths expected;
};

// The list shared by most languages: withSharedFont("pt") gives the shared font folder,
// share/Localized_pt, the English folder and the root. Chinese has no font folder and English
// would be named twice, so both are spelled out in the table.
Paths withSharedFont(const std::string& code) {
    return {"share/Localized_other_font", "share/Localized_" + code, "share/Localized_en", "./"};
}

TEST(ResourcePathsTest, ListsTheLanguageFoldersThenEnglishThenRtlThenTheRoot) {
    const std::vector<SearchPathCase> cases = {
        {"zh", false, {"share/Localized_zh", "share/Localized_en", "./"}},
        {"en", false, {"share/Localized_other_font", "share/Localized_en", "./"}},
        {"ar",
         true,
         {"share/Localized_other_font", "share/Localized_ar", "share/Localized_en", "rtl", "./"}},
        {"pt", false, withSharedFont("pt")},
        {"es", false, withSharedFont("es")},
        {"de", false, withSharedFont("de")},
        {"it", false, withSharedFont("it")},
        {"fr", false, withSharedFont("fr")},
        {"ru", false, withSharedFont("ru")},
        {"vi", false, withSharedFont("vi")},
        {"th", false, withSharedFont("th")},
        {"tr", false, withSharedFont("tr")},
        {"ms", false, withSharedFont("ms")},
        {"ja", false, withSharedFont("ja")},
        {"ko", false, withSharedFont("ko")},
        // Codes without a folder of their own get the English texts and the root font.
        {"nl", false, {"share/Localized_en", "./"}},
        {"", false, {"share/Localized_en", "./"}},
        {"ZH", false, {"share/Localized_en", "./"}},
        {"zh_CN", false, {"share/Localized_en", "./"}},
        // The flag alone decides "rtl"; the code alone decides the language folders.
        {"ar", false, withSharedFont("ar")},
        {"nl", true, {"share/Localized_en", "rtl", "./"}},
    };
    for (const SearchPathCase& c : cases) {
        // Vector equality compares length and order too, so an extra or swapped folder fails.
        EXPECT_EQ(resourceSearchPaths(c.language, c.isArabic), c.expected)
            << "language \"" << c.language << "\", isArabic " << c.isArabic;
    }
}

TEST(ResourcePathsTest, EveryLanguageFolderItNamesIsInTheResources) {
    const std::filesystem::path resources = PROJECT_RESOURCES_DIR;
    // These are the codes that have a folder of their own in the table above; a new language has
    // to be added in both places.
    for (const char* code : {"en", "zh", "pt", "es", "de", "it", "fr", "ru", "vi", "ar", "th", "tr",
                             "ms", "ja", "ko"}) {
        for (const std::string& path : resourceSearchPaths(code, std::string(code) == "ar")) {
            // These two entries are not language folders, so this check leaves them out.
            if (path == "rtl" || path == "./")
                continue;
            EXPECT_TRUE(std::filesystem::is_directory(resources / path))
                << "language \"" << code << "\" searches \"" << path
                << "\", which is not a folder below " << resources;
        }
    }
}

}  // namespace
