/*
 * Reads the localized text files and gives the asset tests their shared helpers. A language code
 * becomes a path under the resources folder, the file is read whole as bytes, and the parser turns
 * its lines into a table of keys and texts. A text can then be decoded strictly into code points,
 * to be compared with the glyphs of a font. Failure to open a file or to decode a text is returned
 * as an empty optional, so the calling test decides what to report. The one piece of lasting state
 * is the constant language list, built on first use.
 */
#include "TextFileGrammar.h"

#include <fstream>
#include <sstream>

namespace asset_checks {
namespace {

std::string trimBlanks(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return {};
    }
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// Removes the whole run of c, not just one: two quotes at the start both go. A string of nothing
// but c becomes empty.
std::string stripLeading(std::string s, char c) {
    size_t begin = s.find_first_not_of(c);
    return begin == std::string::npos ? std::string() : s.substr(begin);
}

std::string stripTrailing(std::string s, char c) {
    size_t end = s.find_last_not_of(c);
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string expandLineBreakEscapes(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // Only a backslash followed by n is replaced; other escapes, and a backslash at the very
        // end, are copied as they stand.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

// A final line feed does not add an empty line, but empty lines in between are kept: "a\n\nb\n"
// gives a, an empty line and b.
std::vector<std::string> splitAtLineFeeds(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TextTable parseTextFile(const std::string& bytes) {
    TextTable table;
    if (bytes.empty()) {
        return table;
    }
    // The last byte is dropped whatever it is, normally the final line feed. Without one, the last
    // entry loses its semicolon, which the trimming below would remove anyway.
    std::string text = bytes.substr(0, bytes.size() - 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A marker anywhere in the line drops the whole line, even inside a value. Two slashes
        // alone do not, so a text may contain a web address.
        if (line.find("/*") != std::string::npos || line.find("////") != std::string::npos) {
            continue;
        }
        size_t equals = line.find('=');
        if (line.empty() || equals == std::string::npos) {
            continue;
        }
        // The byte just before "=" (normally a space or the key's closing quote) is dropped.
        std::string key = equals == 0 ? line : line.substr(0, equals - 1);
        std::string value = line.substr(equals + 1);
        key = stripTrailing(stripLeading(trimBlanks(key), '"'), '"');
        // The order matters: for "Go"; the semicolon must go first, or the closing quote would not
        // be at the end to be stripped.
        value = stripTrailing(stripTrailing(stripLeading(trimBlanks(value), '"'), ';'), '"');
        table.emplace(key, expandLineBreakEscapes(value));
    }
    return table;
}

std::optional<std::u32string> decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell how many bytes follow. A continuation byte in this
        // place matches no pattern and gives -1.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || i + extra >= text.size()) {
            return std::nullopt;
        }
        // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // further bytes. E6 81 AD gives 6, then 0x181, then U+606D.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Rejects a character written with more bytes than it needs, such as C0 80 for 0, as well
        // as surrogates and values past the end of Unicode.
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // For an empty file this copies nothing and the result is an empty string, which stays
    // distinct from the nullopt of a file that cannot be opened.
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path resourcesDir() {
    return PROJECT_RESOURCES_DIR;
}

const std::vector<Language>& languages() {
    // Built on the first call, so the list is ready even when test suites ask for their parameters
    // during static initialisation.
    static const std::vector<Language> kLanguages = [] {
        std::vector<Language> list;
        for (const char* code :
             {"en", "pt", "es", "de", "it", "fr", "ru", "vi", "ar", "th", "tr", "ms", "ja", "ko"}) {
            list.push_back({code, "share/Localized_other_font"});
        }
        list.push_back({"zh", "share/Localized_zh"});
        return list;
    }();
    return kLanguages;
}

std::filesystem::path textFilePath(const std::string& code) {
    return resourcesDir() / "share" / ("Localized_" + code) / "LocalizedStr.strings";
}

}  // namespace asset_checks
