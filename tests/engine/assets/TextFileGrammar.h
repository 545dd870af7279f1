#pragma once

// Helpers shared by the asset checks: a copy of the line grammar of the game's text files (kept
// apart from the game so that these tests guard the committed data on their own), UTF-8 decoding
// and the table of languages with the folders that hold their texts and fonts.

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace asset_checks {

// Key to value, as the game reads the file: the first line with a key wins.
using TextTable = std::map<std::string, std::string>;

// Applies the grammar to the raw bytes of a text file: the last byte is dropped, the rest is split
// at line feeds, lines with "/*" or "////" and lines without "=" are skipped, keys and values are
// trimmed and unquoted, and "\n" escapes become line feeds.
TextTable parseTextFile(const std::string& bytes);

// The lines of `text` between line feeds; a final line feed ends the last line.
std::vector<std::string> splitAtLineFeeds(const std::string& text);

// Code points of a UTF-8 text; nullopt when the bytes are not valid UTF-8.
std::optional<std::u32string> decodeUtf8(const std::string& text);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// The folder that the game loads its resources from.
std::filesystem::path resourcesDir();

struct Language {
    std::string code;        // two-letter code of the device language
    std::string fontFolder;  // resource folder whose "font/font_white.fnt" the language finds first
};

inline void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

// Every language with a folder of its own, English first.
const std::vector<Language>& languages();

// Path of the text file of a language folder, share/Localized_<code>/LocalizedStr.strings.
std::filesystem::path textFilePath(const std::string& code);

}  // namespace asset_checks
