/*
 * Builds the ordered folder list for a language code; since the more specific folders come first,
 * a file found there hides its fallback.
 */
#include "services/ResourcePaths.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Languages whose texts live in their own folder and whose bitmap font is the shared one.
constexpr std::array<std::string_view, 13> kLanguagesWithSharedFont = {
    "pt", "es", "de", "it", "fr", "ru", "vi", "ar", "th", "tr", "ms", "ja", "ko"};

const char* const kSharedFontFolder = "share/Localized_other_font";

}  // namespace

// For "pt" without the Arabic flag the result is share/Localized_other_font, share/Localized_pt,
// share/Localized_en and "./". The flag is independent of the code and only adds "rtl".
std::vector<std::string> resourceSearchPaths(const std::string& languageCode, bool isArabic) {
    std::vector<std::string> paths;
    if (languageCode == "zh") {
        paths.push_back("share/Localized_zh");
    } else if (languageCode == "en") {
        paths.push_back(kSharedFontFolder);
    } else if (std::find(kLanguagesWithSharedFont.begin(), kLanguagesWithSharedFont.end(),
                         languageCode) != kLanguagesWithSharedFont.end()) {
        paths.push_back(kSharedFontFolder);
        paths.push_back("share/Localized_" + languageCode);
    }
    // Added for every code, which is why the "en" branch adds only the font folder.
    paths.push_back("share/Localized_en");
    if (isArabic)
        paths.push_back("rtl");
    paths.push_back("./");
    return paths;
}
