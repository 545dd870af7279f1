#pragma once
// The resource search paths the game sets at start-up for the device's language.
#include <string>
#include <vector>

// Search-path entries below the resource roots, most specific first: the language's own folders
// (see docs/texts.md: zh has a folder with its own font; the other listed languages find the
// shared non-Chinese font folder first, then their texts; en finds that font folder; any other
// code has no folder of its own), then "share/Localized_en" as the fallback for every file,
// then "rtl" for Arabic, and the root "./" last.
std::vector<std::string> resourceSearchPaths(const std::string& languageCode, bool isArabic);
