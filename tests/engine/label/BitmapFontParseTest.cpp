// The text BMFont parser: a good file, lines it must skip, kerning, and arbitrary bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CaseName.h"
#include "text/BitmapFontData.h"

using engine::text::BitmapFontData;
using engine::text::parseBitmapFont;

namespace {

// Holds a mix the parser must take as it is: CRLF line ends, a space inside a quoted file name,
// runs of several spaces, a negative offset and a char line without chnl. The damage test below
// also starts from this text, so changing it changes those inputs too.
const char* kGoodFont =
    "info face=\"Noto Sans\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\r\n"
    "common lineHeight=40 base=32 scaleW=512 scaleH=512 pages=2 packed=0\r\n"
    "page id=0 file=\"font white_0.png\"\r\n"
    "page id=1 file=\"font_white_1.png\"\r\n"
    "chars count=3\r\n"
    "char id=65 x=0 y=0 width=20 height=28 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15\r\n"
    "char id=86   x=21 y=3  width=19 height=28 xoffset=-2 yoffset=4 xadvance=21 page=1\r\n"
    "char id=20013 x=40 y=0 width=30 height=30 xoffset=0 yoffset=2 xadvance=32 page=0\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=86 amount=-3\r\n";

TEST(BitmapFontParse, ReadsEveryFieldOfAGoodFile) {
    const BitmapFontData font = parseBitmapFont(kGoodFont);
    // GoogleTest evaluates the streamed message on failure alone, so front() is not called on an
    // empty list.
    EXPECT_TRUE(font.problems.empty()) << font.problems.front();
    EXPECT_EQ(font.lineHeight, 40);
    EXPECT_EQ(font.base, 32);
    ASSERT_EQ(font.pages.size(), 2u);
    EXPECT_EQ(font.pages.at(0), "font white_0.png");  // quoted values keep their spaces
    EXPECT_EQ(font.pages.at(1), "font_white_1.png");
    ASSERT_EQ(font.glyphs.size(), 3u);
    // Glyphs are looked up by code point: V is 86 and 中 is 20013, the ids in the text above. A
    // character without a char line, such as B, gives null.
    const auto* v = font.glyph(U'V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 21);
    EXPECT_EQ(v->y, 3);
    EXPECT_EQ(v->width, 19);
    EXPECT_EQ(v->height, 28);
    EXPECT_EQ(v->xOffset, -2);
    EXPECT_EQ(v->yOffset, 4);
    EXPECT_EQ(v->xAdvance, 21);
    EXPECT_EQ(v->page, 1);
    ASSERT_NE(font.glyph(U'中'), nullptr);
    EXPECT_EQ(font.glyph(U'中')->xAdvance, 32);
    EXPECT_EQ(font.glyph(U'B'), nullptr);
}

// The file lists 65 then 86, so A before V gives -3. The reverse order and other unlisted pairs
// give 0.
TEST(BitmapFontParse, KerningIsPerOrderedPair) {
    const BitmapFontData font = parseBitmapFont(kGoodFont);
    EXPECT_EQ(font.kerning(U'A', U'V'), -3);
    EXPECT_EQ(font.kerning(U'V', U'A'), 0);
    EXPECT_EQ(font.kerning(U'A', U'A'), 0);
}

// One bad line and the complaint expected for it; the line is placed third in a small font.
struct BadLineCase {
    const char* what;
    const char* line;
    const char* problem;  // part of the reported problem
};

class BitmapFontBadLine : public testing::TestWithParam<BadLineCase> {};

// Each bad line is reported with its number and skipped; the good lines around it still count.
TEST_P(BitmapFontBadLine, IsSkippedAndReported) {
    const BadLineCase& c = GetParam();
    const std::string text = std::string("common lineHeight=40 base=32\n") +
                             "char id=65 x=0 y=0 width=20 height=28 xadvance=22\n" + c.line +
                             "\nchar id=66 x=0 y=0 width=20 height=28 xadvance=23\n";
    const BitmapFontData font = parseBitmapFont(text);
    // Exactly one problem, even where the line also lacks other fields: those take defaults, and
    // the line is given up at its first fault.
    ASSERT_EQ(font.problems.size(), 1u) << c.what;
    EXPECT_NE(font.problems[0].find("line 3: "), std::string::npos) << font.problems[0];
    EXPECT_NE(font.problems[0].find(c.problem), std::string::npos) << font.problems[0];
    ASSERT_NE(font.glyph(U'A'), nullptr);
    ASSERT_NE(font.glyph(U'B'), nullptr);
    EXPECT_EQ(font.glyph(U'A')->xAdvance, 22) << "a later duplicate must not replace the first";
    // Matters for the bad common line: its unreadable lineHeight must leave the 40 read earlier in
    // place.
    EXPECT_EQ(font.lineHeight, 40);
}

// 1114112 is 0x110000, one past the last Unicode code point 0x10FFFF. A number too long to be read
// counts as no number, while one that reads but breaks a limit, such as width -5, is out of range.
// The copy cases differ in their id: 67 has no char line before it, while 65 has one and fails for
// its missing page.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontBadLine,
    testing::Values(
        BadLineCase{"word as number", "char id=67 x=zero y=0 width=1 height=1",
                    "x is not a number"},
        BadLineCase{"trailing junk", "char id=67 x=1px", "x is not a number"},
        BadLineCase{"no id", "char x=0 y=0 width=1 height=1", "id is missing"},
        BadLineCase{"id past Unicode", "char id=1114112 x=0", "id is out of range"},
        BadLineCase{"negative size", "char id=67 width=-5", "width is out of range"},
        BadLineCase{"huge number", "char id=67 x=99999999999999999999", "x is not a number"},
        BadLineCase{"duplicate char", "char id=65 x=0 y=0 width=1 height=1 xadvance=99",
                    "defined twice"},
        BadLineCase{"page without file", "page id=3", "names no file"},
        BadLineCase{"page id too big", "page id=5000 file=\"a.png\"", "id is out of range"},
        BadLineCase{"kerning missing amount", "kerning first=65 second=66", "amount is missing"},
        BadLineCase{"bad common", "common lineHeight=tall", "lineHeight is not a number"},
        BadLineCase{"unknown tag", "glyph id=67", "unknown line kind"},
        BadLineCase{"copy of an undefined char", "copy id=67 x=0 y=0 page=1", "no line before"},
        BadLineCase{"copy without page", "copy id=65 x=0 y=0", "page is missing"}),
    testing_support::NameFromWhat());

// A copy line adds a second place for a glyph that a char line has already defined. It leaves the
// glyph's own page and position alone, and the first copy wins over a later one.
TEST(BitmapFontParse, CopyLinesPlaceAGlyphOnASecondPageOnce) {
    const BitmapFontData font = parseBitmapFont(
        "char id=65 x=3 y=4 width=20 height=28 xadvance=22 page=0\n"
        "copy id=65 x=40 y=8 page=2\n"
        "copy id=65 x=90 y=9 page=3\n"
        "char id=66 x=30 y=4 width=20 height=28 xadvance=22 page=0\n");
    ASSERT_EQ(font.problems.size(), 1u);
    EXPECT_NE(font.problems[0].find("line 3: character 65 is copied twice"), std::string::npos)
        << font.problems[0];
    const auto* a = font.glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->page, 0);
    EXPECT_EQ(a->x, 3);
    EXPECT_EQ(a->copy.page, 2);
    EXPECT_EQ(a->copy.x, 40);
    EXPECT_EQ(a->copy.y, 8);
    // Page -1 marks a glyph without a copy.
    EXPECT_EQ(font.glyph(U'B')->copy.page, -1);
}

TEST(BitmapFontParse, ToleratesOddButHarmlessSyntax) {
    // Unclosed quote, bare words, tabs, blank lines and missing fields (default 0).
    const BitmapFontData font = parseBitmapFont(
        "\n\ncommon\tlineHeight=30 packed\n"
        "page id=0 file=\"unclosed.png\n"
        "char id=32 xadvance=8\n");
    EXPECT_TRUE(font.problems.empty()) << font.problems.front();
    EXPECT_EQ(font.lineHeight, 30);
    // A quote that is never closed runs to the end of its line, and the line after it is read as
    // usual.
    EXPECT_EQ(font.pages.at(0), "unclosed.png");
    ASSERT_NE(font.glyph(U' '), nullptr);
    EXPECT_EQ(font.glyph(U' ')->width, 0);
    EXPECT_EQ(font.glyph(U' ')->xAdvance, 8);
}

TEST(BitmapFontParse, LineHeightFallsBackToTheTallestGlyph) {
    const BitmapFontData font = parseBitmapFont(
        "char id=65 height=20 yoffset=4\n"
        "char id=66 height=10 yoffset=30\n");
    // The fallback takes the largest yoffset plus height, not the largest height: 4 + 20 = 24 for
    // the first glyph, 30 + 10 = 40 for the second.
    EXPECT_EQ(font.lineHeight, 40);
}

TEST(BitmapFontParse, ProblemListIsCapped) {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "char id=bad\n";
    // There are 500 bad lines with one problem each, so the test holds while the cap is no higher
    // than 500.
    EXPECT_EQ(parseBitmapFont(text).problems.size(), BitmapFontData::kMaxProblems);
}

// Damaged copies of a good file (flipped, dropped and inserted bytes): the parser must return
// without crashing and keep every glyph within the limits it promises.
TEST(BitmapFontParse, SurvivesDamagedFiles) {
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(1234);
    const std::string good = kGoodFont;
    // Characters the format itself uses, so that inserted bytes often give nearly valid lines and
    // reach deeper into the parser than random bytes would.
    const std::string noise = "=\" \n\r\t-0123456789xidchar";
    for (int round = 0; round < 2000; ++round) {
        // Each round damages a new copy with one to eight edits, so most of the font stays
        // readable.
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 8);
        // The empty check protects the remainder by text.size() below from dividing by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    // erase() stops at the end of the string, so a position near the end needs no
                    // extra check.
                    text.erase(at, 1 + random() % 4);
                    break;
                default:
                    text.insert(at, 1, noise[random() % noise.size()]);
                    break;
            }
        }
        const BitmapFontData font = parseBitmapFont(text);
        // The promised limits hold for every glyph that was kept: an id within Unicode, no
        // negative size or page, and a width of at most 65536.
        for (const auto& [id, g] : font.glyphs) {
            ASSERT_LE(id, 0x10FFFFu);
            ASSERT_GE(g.width, 0);
            ASSERT_GE(g.height, 0);
            ASSERT_LE(g.width, 1 << 16);
            ASSERT_GE(g.page, 0);
        }
        ASSERT_LE(font.problems.size(), BitmapFontData::kMaxProblems);
    }
    // Bytes that are no font at all.
    std::string binary = "BMF\x03";
    // These bytes continue the generator used above, so changing the number of rounds or edits
    // changes them as well.
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>(random() % 256));
    EXPECT_TRUE(parseBitmapFont(binary).glyphs.empty());
}

}  // namespace
