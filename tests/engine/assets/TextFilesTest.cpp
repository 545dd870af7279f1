// Guards the committed text files: every language holds every key that the game and its layout
// files ask for, with the printf placeholders the callers format into them, written in lines
// that the game's text grammar reads exactly as they look.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <regex>
#include <set>

#include "TextFileGrammar.h"

using namespace asset_checks;

namespace {

struct RequiredKey {
    const char* key;
    int placeholders;  // "%d" conversions the caller formats into the text
};

// Keys the game looks up by name, then the keys that the layout files use as titles and labels.
const RequiredKey kRequiredKeys[] = {
    {"main_feedback", 0},
    {"main_more", 0},
    {"main_rate", 0},
    {"back_quit_des", 0},
    {"main_coins_award", 1},
    {"no_coins_content", 1},
    {"reward_ad_coins_content", 2},
    {"game_continue", 0},
    {"game_label_high_score", 0},
    {"game_label_stage", 0},
    {"game_label_target", 0},
    {"game_prop_more", 0},
    {"game_prop_bomb_hint", 0},
    {"game_splash_stage", 1},
    {"game_splash_target", 1},
    {"game_break_award", 1},
    {"game_left_count", 1},
    {"game_award_score", 1},
    {"game_hint", 2},
    {"pause_restart_alert", 0},
    {"pause_ad", 0},
    {"pause_music_on", 0},
    {"pause_music_off", 0},
    {"pause_sound_on", 0},
    {"pause_sound_off", 0},
    {"pause_tap_single", 0},
    {"pause_tap_double", 0},
    {"game_5_label_level", 0},
    {"game_5_label_score", 0},
    {"game_5_label_highscore", 0},
    {"game_fail_content", 0},
    {"game_over_score", 1},
    {"game_over_best", 1},
    {"game_over_new_record", 0},
    {"game_continue_target", 2},
    // Layout keys.
    {"dialog_yes", 0},
    {"dialog_no", 0},
    {"dialog_ok", 0},
    {"help_close", 0},
    {"pause_title", 0},
    {"pause_resume", 0},
    {"pause_restart", 0},
    {"pause_menu", 0},
    {"main_title", 0},
    {"main_classic", 0},
    {"main_lines", 0},
    {"main_block", 0},
    {"game_continue_video", 0},
    {"game_continue_coins", 0},
    {"game_new_game", 0},
    {"game_label_coins", 0},
    {"game_1010_label_score", 0},
    {"game_1010_label_best", 0},
    {"game_over", 0},
    {"level_completed", 0},
};

// Number of "%d" in a text, or -1 when a "%" starts any other conversion (which would read
// arguments that the callers never pass).
int countPlaceholders(const std::string& text) {
    int count = 0;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 2)) {
        if (i + 1 >= text.size() || text[i + 1] != 'd') {
            return -1;
        }
        ++count;
    }
    return count;
}

TextTable loadTable(const std::string& code) {
    std::optional<std::string> bytes = readWholeFile(textFilePath(code));
    return bytes ? parseTextFile(*bytes) : TextTable();
}

TEST(TextGrammarCopyTest, ReadsLinesAsTheGameDoes) {
    struct Case {
        const char* file;
        const char* key;
        std::optional<std::string> value;  // nullopt: the key must be absent
    };
    const Case cases[] = {
        {"\"a\" = \"b\";\n", "a", "b"},
        {"\"a\"=\"b\";\n", "a", "b"},
        {"\"a\" = \"one\\ntwo\";\n", "a", "one\ntwo"},
        {"\"a\" = \"x /* y\";\n", "a", std::nullopt},
        {"\"a\" = \"x //// y\";\n", "a", std::nullopt},
        {"\"a\" = \"http://x\";\n", "a", "http://x"},
        {"// comment \"a\"\n\"a\" = \"b\";\n", "a", "b"},
        {"\"a\" = \"first\";\n\"a\" = \"second\";\n", "a", "first"},
        {"\"a\" = \"b\";\r\n", "a", "b\";\r"},
        {"\"a\" = \"b\"", "a", "b"},
        {"\"a\" = \"say \"hi\"\";\n", "a", "say \"hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TextTable table = parseTextFile(c.file);
        auto it = table.find(c.key);
        if (!c.value) {
            EXPECT_TRUE(it == table.end());
        } else {
            ASSERT_TRUE(it != table.end());
            EXPECT_EQ(it->second, *c.value);
        }
    }
}

TEST(TextGrammarCopyTest, CountsOnlyIntegerPlaceholders) {
    EXPECT_EQ(countPlaceholders("no number"), 0);
    EXPECT_EQ(countPlaceholders("%d of %d"), 2);
    EXPECT_EQ(countPlaceholders("%s"), -1);
    EXPECT_EQ(countPlaceholders("100%"), -1);
}

class TextFileTest : public testing::TestWithParam<Language> {};

TEST_P(TextFileTest, IsWrittenInLinesTheGrammarReadsAsTheyLook) {
    std::optional<std::string> bytes = readWholeFile(textFilePath(GetParam().code));
    ASSERT_TRUE(bytes) << "missing " << textFilePath(GetParam().code);
    ASSERT_FALSE(bytes->empty());
    EXPECT_EQ(bytes->back(), '\n')
        << "the last byte is dropped by the reader: end with a line feed";
    EXPECT_EQ(bytes->find('\r'), std::string::npos) << "carriage returns stay in the texts";
    EXPECT_TRUE(decodeUtf8(*bytes)) << "not valid UTF-8";
    EXPECT_NE(bytes->rfind("\xEF\xBB\xBF", 0), 0u) << "a byte-order mark joins the first key";

    // Each line is blank, a "//" comment that the grammar skips, or one entry in the usual form.
    static const std::regex kEntry("\"([a-z0-9_]+)\" = \"([^\"]*)\";");
    TextTable parsed = parseTextFile(*bytes);
    std::set<std::string> seen;
    std::vector<std::string> lines = splitAtLineFeeds(*bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
        bool dropped =
            line.find("/*") != std::string::npos || line.find("////") != std::string::npos;
        std::smatch match;
        if (line.empty()) {
            continue;
        }
        if (line.rfind("//", 0) == 0) {
            EXPECT_EQ(line.find('='), std::string::npos)
                << "a comment with \"=\" is read as an entry";
            EXPECT_FALSE(dropped) << "keep comments to plain \"//\" lines";
            continue;
        }
        ASSERT_TRUE(std::regex_match(line, match, kEntry)) << "not of the form \"key\" = \"text\";";
        EXPECT_FALSE(dropped) << "the grammar drops a line holding \"/*\" or \"////\"";
        std::string key = match[1];
        EXPECT_TRUE(seen.insert(key).second) << "second line for a key is ignored";
        std::string value = std::regex_replace(match[2].str(), std::regex("\\\\n"), "\n");
        auto it = parsed.find(key);
        ASSERT_TRUE(it != parsed.end()) << "the grammar does not read this entry";
        EXPECT_EQ(it->second, value);
    }
}

TEST_P(TextFileTest, HoldsEveryKeyWithTheCallersPlaceholders) {
    TextTable table = loadTable(GetParam().code);
    for (const RequiredKey& required : kRequiredKeys) {
        SCOPED_TRACE(required.key);
        auto it = table.find(required.key);
        ASSERT_TRUE(it != table.end()) << "missing key";
        EXPECT_FALSE(it->second.empty()) << "an empty text shows the key";
        EXPECT_EQ(countPlaceholders(it->second), required.placeholders) << it->second;
    }
}

TEST_P(TextFileTest, MatchesTheEnglishKeysAndPlaceholders) {
    TextTable english = loadTable("en");
    TextTable table = loadTable(GetParam().code);
    ASSERT_FALSE(english.empty());
    for (const auto& [key, text] : english) {
        SCOPED_TRACE(key);
        auto it = table.find(key);
        ASSERT_TRUE(it != table.end()) << "missing key";
        EXPECT_EQ(countPlaceholders(it->second), countPlaceholders(text)) << it->second;
    }
    for (const auto& entry : table) {
        EXPECT_TRUE(english.count(entry.first)) << "key unknown to English: " << entry.first;
    }
}

// Letters already given their joined shapes (Arabic Presentation Forms) are stored in reading
// order like any Arabic text: a bitmap label, which cannot shape, sets a right-to-left run from
// right to left itself. So a letter that joins the next one (initial or medial shape) is followed
// by one that joins back (medial or final), and only such a letter precedes a medial or final one.
// Stored in display order, the letters come out mirrored and torn apart.
TEST(TextFileShapesTest, JoinedArabicLettersAreInReadingOrder) {
    // Shape of each code point from U+FE70 to U+FEFC: i isolated, f final, n initial, m medial.
    static const std::string kShapes =
        "i-i-i-imimimimimiifififififnmififnmififnmifnmifnmifnmifnmifififififnmifnmifnmifnmifnmif"
        "nmifnmifnmifnmifnmifnmifnmifnmifnmifnmifififnmifififif";
    auto shape = [](char32_t c) { return c >= 0xFE70 && c <= 0xFEFC ? kShapes[c - 0xFE70] : ' '; };
    auto joinsNext = [](char s) { return s == 'n' || s == 'm'; };
    auto joinsBack = [](char s) { return s == 'f' || s == 'm'; };
    ASSERT_EQ(kShapes.size(), 0xFEFDu - 0xFE70u);
    int shaped = 0;
    for (const auto& [key, text] : loadTable("ar")) {
        SCOPED_TRACE(key);
        std::optional<std::u32string> letters = decodeUtf8(text);
        ASSERT_TRUE(letters);
        for (size_t i = 0; i < letters->size(); ++i) {
            const char here = shape((*letters)[i]);
            if (here == ' ')
                continue;
            ++shaped;
            const char next = i + 1 < letters->size() ? shape((*letters)[i + 1]) : ' ';
            const char before = i > 0 ? shape((*letters)[i - 1]) : ' ';
            EXPECT_EQ(joinsNext(here), joinsBack(next)) << "letter " << i;
            EXPECT_EQ(joinsBack(here), joinsNext(before)) << "letter " << i;
        }
    }
    EXPECT_GT(shaped, 0) << "the help dialog's title is stored in joined shapes";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFileTest, testing::ValuesIn(languages()),
                         [](const testing::TestParamInfo<Language>& info) {
                             return info.param.code;
                         });

TEST(FileLookupTest, MapsTheTextNameToTheTextFile) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((resourcesDir() / "fileLookup.plist").c_str()));
    pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_STREQ(dict.child_value("key"), "filenames");
    pugi::xml_node names = dict.child("key").next_sibling("dict");
    ASSERT_TRUE(names);
    ASSERT_STREQ(names.child_value("key"), "LocalizedStr");
    EXPECT_STREQ(names.child("key").next_sibling("string").child_value(), "LocalizedStr.strings");
}

}  // namespace
