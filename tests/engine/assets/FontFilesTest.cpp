// Guards the committed fonts: each bitmap font draws every character of the texts that reach it
// through the search paths, its pages exist, and the system-font list names files that exist.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "TextFileGrammar.h"

using namespace asset_checks;

namespace {

// Shown by the main menu in every language; it is not a text key.
const char kCoinMessage[] = "恭喜获得奖励%d金币";

// What loadFont gathers from one .fnt file. Faults found while reading go into problems instead of
// failing at once, so the test can report them all together.
struct BitmapFont {
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    std::vector<std::string> pageFiles;
    std::set<char32_t> chars;
    std::vector<std::string> problems;
};

// Pairs of key=value from one line of the text font format; quoted values lose their quotes.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    // The first word of the line names its kind and is skipped. For example, page id=0 file="a
    // b.png" gives id as 0 and file as a b.png. If a key occurs twice, the later value stays.
    std::map<std::string, std::string> fields;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        size_t start = line.find_first_not_of(' ', i);
        size_t equals = start == std::string::npos ? start : line.find('=', start);
        // With only blanks left, start is npos and is passed on as equals, so one check ends the
        // loop for both cases.
        if (equals == std::string::npos) {
            break;
        }
        std::string key = line.substr(start, equals - start);
        size_t end;
        std::string value;
        // A quoted value may hold spaces, so it ends at the closing quote and not at the next
        // space. Without a closing quote, substr cuts the oversized length down to the end of the
        // line, and the loop ends.
        if (equals + 1 < line.size() && line[equals + 1] == '"') {
            end = line.find('"', equals + 2);
            value = line.substr(equals + 2, end - equals - 2);
            end = end == std::string::npos ? end : end + 1;
        } else {
            end = line.find(' ', equals);
            value = line.substr(equals + 1, end == std::string::npos ? end : end - equals - 1);
        }
        fields[key] = value;
        i = end;
    }
    return fields;
}

// The common line has to come before the char lines, because the bounds of each glyph are checked
// against sizes read from it. A number field that is missing reads as an empty string, on which
// std::stoi throws, so the test fails with an exception instead of an entry in problems.
BitmapFont loadFont(const std::filesystem::path& path) {
    BitmapFont font;
    std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) {
        font.problems.push_back("missing " + path.string());
        return font;
    }
    for (const std::string& line : splitAtLineFeeds(*bytes)) {
        std::string kind = line.substr(0, line.find(' '));
        std::map<std::string, std::string> f = fieldsOf(line);
        if (kind == "common") {
            font.scaleW = std::stoi(f["scaleW"]);
            font.scaleH = std::stoi(f["scaleH"]);
            font.pages = std::stoi(f["pages"]);
        } else if (kind == "page") {
            font.pageFiles.push_back(f["file"]);
        } else if (kind == "char") {
            int x = std::stoi(f["x"]), y = std::stoi(f["y"]);
            int w = std::stoi(f["width"]), h = std::stoi(f["height"]);
            int page = std::stoi(f["page"]);
            // A glyph may touch the edge: on a page 256 wide, x = 250 with width 6 fits and width
            // 7 does not. Pages are numbered from 0.
            if (x < 0 || y < 0 || x + w > font.scaleW || y + h > font.scaleH || page < 0 ||
                page >= font.pages) {
                font.problems.push_back("glyph outside its page: " + line);
            }
            // A badly placed glyph still counts as present, so the test for missing characters
            // does not report it a second time.
            font.chars.insert(static_cast<char32_t>(std::stoul(f["id"])));
        }
    }
    return font;
}

std::string hex(char32_t c) {
    std::ostringstream out;
    // The cast is needed because C++20 deletes the output of char32_t to a char stream. The letter
    // A comes out as U+41, without padding.
    out << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c);
    return out.str();
}

struct FontCase {
    std::string folder;                  // resource folder holding font/font_white.fnt
    std::vector<std::string> languages;  // languages whose texts it draws
};

std::vector<FontCase> fontCases() {
    std::vector<FontCase> cases = {{"share/Localized_zh", {}},
                                   {"share/Localized_other_font", {}},
                                   // Languages without a folder read the English texts.
                                   {".", {"en"}}};
    // English is in this list with a shared font folder, so its texts are checked against that
    // font as well as the one in the root.
    for (const Language& language : languages()) {
        for (FontCase& c : cases) {
            if (c.folder == language.fontFolder) {
                c.languages.push_back(language.code);
            }
        }
    }
    return cases;
}

// googletest finds this function by argument lookup, so it has to stay in the namespace of
// FontCase.
void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.folder;
}

class BitmapFontTest : public testing::TestWithParam<FontCase> {};

TEST_P(BitmapFontTest, HasItsPagesAndGlyphsInside) {
    std::filesystem::path dir = resourcesDir() / GetParam().folder / "font";
    BitmapFont font = loadFont(dir / "font_white.fnt");
    for (const std::string& problem : font.problems) {
        ADD_FAILURE() << problem;
    }
    // This also stops the test for a missing font file, since pages then keeps its 0.
    ASSERT_GT(font.pages, 0);
    ASSERT_EQ(font.pageFiles.size(), static_cast<size_t>(font.pages));
    for (const std::string& page : font.pageFiles) {
        std::optional<std::string> bytes = readWholeFile(dir / page);
        ASSERT_TRUE(bytes) << "missing page " << page;
        // The first eight bytes are the PNG signature. A shorter file only gives a shorter string
        // here, which does not match.
        EXPECT_EQ(bytes->substr(0, 8), "\x89PNG\r\n\x1a\n") << page << " is not a PNG picture";
    }
}

TEST_P(BitmapFontTest, DrawsEveryCharacterOfItsTexts) {
    BitmapFont font = loadFont(resourcesDir() / GetParam().folder / "font" / "font_white.fnt");
    // Empty when the file is missing or has no char lines; stopping here avoids one failure per
    // character.
    ASSERT_FALSE(font.chars.empty());
    std::string required = kCoinMessage;
    // The 95 printable ASCII characters are required whatever the texts hold. They include the
    // digits that take the place of %d in the coin message.
    for (char c = ' '; c <= '~'; ++c) {
        required += c;
    }
    for (const std::string& code : GetParam().languages) {
        std::optional<std::string> bytes = readWholeFile(textFilePath(code));
        ASSERT_TRUE(bytes) << code;
        for (const auto& [key, text] : parseTextFile(*bytes)) {
            std::optional<std::u32string> chars = decodeUtf8(text);
            ASSERT_TRUE(chars) << code << " " << key;
            for (char32_t c : *chars) {
                // A line feed breaks the line and is not drawn, so it needs no glyph.
                EXPECT_TRUE(c == '\n' || font.chars.count(c))
                    << code << " " << key << ": no glyph for " << hex(c)
                    << " (run tools/make-fonts after editing texts)";
            }
        }
    }
    std::optional<std::u32string> alwaysDrawn = decodeUtf8(required);
    ASSERT_TRUE(alwaysDrawn);
    for (char32_t c : *alwaysDrawn) {
        EXPECT_TRUE(font.chars.count(c)) << "no glyph for " << hex(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, BitmapFontTest, testing::ValuesIn(fontCases()),
                         [](const testing::TestParamInfo<FontCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // dot becomes root and a path keeps just its last part, such as
                             // Localized_zh. With no slash, rfind gives npos, and adding 1 wraps
                             // it to 0, which keeps the whole name.
                             std::string name =
                                 info.param.folder == "." ? "root" : info.param.folder;
                             return name.substr(name.rfind('/') + 1);
                         });

TEST(SystemFontListTest, NamesExistingFilesForTheLabelFamily) {
    std::filesystem::path dir = resourcesDir() / "fonts";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / "fonts.plist").c_str()));
    pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_STREQ(dict.child_value("key"), "Arial");
    // In a plist dictionary the value follows its key as a sibling, so the array after the first
    // key is that family's list.
    pugi::xml_node files = dict.child("key").next_sibling("array");
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_TRUE(files.child("string"));
    for (pugi::xml_node file : files.children("string")) {
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / file.child_value()))
            << file.child_value();
    }
}

}  // namespace
