// Line breaking, run placement and alignment, measured with a fixed advance per character so
// that expected widths can be worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CaseName.h"
#include "text/CharClasses.h"
#include "text/TextLayout.h"
#include "text/Utf8.h"

using engine::TextAlignment;
using namespace engine::text;

namespace {

// 10 units per character, marks take none.
class FixedMeasurer : public RunMeasurer {
  public:
    // Direction and script are ignored, so a width is ten times the number of characters that are
    // not marks: "กี" is two code points but 10 wide.
    float measureRun(std::u32string_view run, bool, Script) override {
        float width = 0;
        for (char32_t c : run)
            width += isCombiningMark(c) ? 0 : 10;
        return width;
    }
};

TextLayout layout(const std::string& text, LayoutOptions options) {
    static std::u32string keep;  // the layout holds indices into it
    // Each call replaces the kept text, so the indices of an earlier result no longer refer to it.
    keep = decodeUtf8(text);
    FixedMeasurer measurer;
    return layoutText(keep, options, measurer);
}

std::vector<std::string> lineTexts(const std::string& text, const LayoutOptions& options) {
    // Line bounds count code points, not bytes, so lines are cut from the decoded text and encoded
    // again for comparison.
    const std::u32string decoded = decodeUtf8(text);
    std::vector<std::string> lines;
    // Looping over a member of the returned layout keeps that temporary alive until the loop ends.
    for (const LayoutLine& line : layout(text, options).lines) {
        lines.push_back(
            encodeUtf8(std::u32string_view(decoded).substr(line.begin, line.end - line.begin)));
    }
    return lines;
}

struct WrapCase {
    const char* what;
    const char* text;
    // 0 means no limit; otherwise a tenth of this is the number of characters that fit.
    float maxWidth;
    // True allows a break inside words. "ab cdefg" at 50 then fills the line with "ab cd", while
    // false moves the whole "cdefg", itself exactly 50 wide, to the next line.
    bool anywhere;
    std::vector<std::string> lines;
};

class Wrap : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksWhereExpected) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(lineTexts(c.text, {c.maxWidth, c.anywhere, TextAlignment::Natural}), c.lines)
        << c.what;
}

// Widths are chosen to force one decision each. In "中文。中文" at 20, the stop would be the third
// character of the first line and may not start the next, so "文" moves down with it. The Thai
// words measure 40 and 30, too much together for 50. In the joined chain the joiners add no width,
// so "x" and "y" fill 20 and the cut falls after the second joiner.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    testing::Values(
        WrapCase{"no width, one line", "hello world", 0, false, {"hello world"}},
        WrapCase{"wraps at spaces", "hello world foo", 60, false, {"hello", "world", "foo"}},
        WrapCase{"exact fit stays", "ab cd ef", 50, false, {"ab cd", "ef"}},
        WrapCase{"spaces at the break vanish", "ab    cd", 30, false, {"ab", "cd"}},
        WrapCase{"word wider than the line is cut", "abcdefgh", 30, false, {"abc", "def", "gh"}},
        WrapCase{"at spaces keeps the word whole", "ab cdefg", 50, false, {"ab", "cdefg"}},
        WrapCase{"anywhere fills the line", "ab cdefg", 50, true, {"ab cd", "efg"}},
        WrapCase{"anywhere never starts a line with a space",
                 "hello world",
                 40,
                 true,
                 {"hell", "o wo", "rld"}},
        WrapCase{"newlines end lines", "ab\ncd", 0, false, {"ab", "cd"}},
        WrapCase{"carriage return before newline", "ab\r\ncd", 0, false, {"ab", "cd"}},
        WrapCase{"trailing newline adds a line", "ab\n", 0, false, {"ab", ""}},
        WrapCase{"blank line", "ab\n\ncd", 100, false, {"ab", "", "cd"}},
        WrapCase{"ideographs break anywhere", "中文字中文字", 30, false, {"中文字", "中文字"}},
        WrapCase{"closing punctuation stays with its word",
                 "中文。中文",
                 20,
                 false,
                 {"中", "文。", "中文"}},
        WrapCase{"latin next to ideographs", "OK中文", 30, false, {"OK中", "文"}},
        WrapCase{"thai at word boundaries", "สวัสดีครับ", 50, false, {"สวัสดี", "ครับ"}},
        WrapCase{"marks never start a line", "กีกีกี", 10, true, {"กี", "กี", "กี"}},
        WrapCase{"no-break space holds", "a\u00a0b c", 30, false, {"a\u00a0b", "c"}},
        WrapCase{"a joined chain wider than the line is cut after a joiner",
                 "ab x\u200dy\u200dz",
                 20,
                 false,
                 {"ab", "x\u200dy\u200d", "z"}},
        WrapCase{
            "a joined chain that fits stays whole", "ab x\u200dy", 20, false, {"ab", "x\u200dy"}}),
    testing_support::NameFromWhat());

// Empty text differs from a blank line: "" gives no lines, while "ab\n" gives a second, empty one.
TEST(TextLayout, EmptyTextHasNoLines) {
    EXPECT_TRUE(layout("", {}).lines.empty());
}

TEST(TextLayout, RunsArePlacedInVisualOrder) {
    // "abc " then an Arabic word in a left-to-right paragraph: the Arabic run sits right of it.
    const TextLayout result = layout("abc العدد", {});
    ASSERT_EQ(result.lines.size(), 1u);
    const auto& runs = result.lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].rightToLeft);
    EXPECT_EQ(runs[0].script, Script::Latin);
    EXPECT_FLOAT_EQ(runs[0].x, 0);
    // "abc " with its space is four characters, 40 units, so the Arabic run starts at 40. Its five
    // letters take 50 and bring the line to 90.
    EXPECT_FLOAT_EQ(runs[0].width, 40);
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_EQ(runs[1].script, Script::Arabic);
    EXPECT_FLOAT_EQ(runs[1].x, 40);
    EXPECT_FLOAT_EQ(result.lines[0].width, 90);
}

// Comma, space and exclamation mark belong to no script and join the run before them, so only the
// change from Cyrillic to Latin splits the line.
TEST(TextLayout, ScriptChangesSplitRuns) {
    const TextLayout result = layout("Да, ok!", {});
    ASSERT_EQ(result.lines[0].runs.size(), 2u);
    EXPECT_EQ(result.lines[0].runs[0].script, Script::Cyrillic);
    EXPECT_EQ(result.lines[0].runs[0].end, 4u);  // "Да, " keeps its punctuation
    EXPECT_EQ(result.lines[0].runs[1].script, Script::Latin);
}

struct AlignCase {
    const char* what;
    const char* text;
    TextAlignment alignment;
    // Left edge of the line: centred it is (100 - 20) / 2 = 40, and on the right 100 - 20 = 80.
    // Natural picks left or right by the direction of the paragraph.
    float expectedX;
};

class Align : public testing::TestWithParam<AlignCase> {};

// A 20-unit line in a 100-unit box.
TEST_P(Align, OffsetsTheLine) {
    const AlignCase& c = GetParam();
    const TextLayout result = layout(c.text, {100, false, c.alignment});
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_FLOAT_EQ(result.lines[0].width, 20);
    EXPECT_FLOAT_EQ(result.lines[0].x, c.expectedX) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Align,
    testing::Values(AlignCase{"left", "ab", TextAlignment::Left, 0},
                    AlignCase{"center", "ab", TextAlignment::Center, 40},
                    AlignCase{"right", "ab", TextAlignment::Right, 80},
                    AlignCase{"natural, left-to-right", "ab", TextAlignment::Natural, 0},
                    AlignCase{"natural, right-to-left", "با", TextAlignment::Natural, 80},
                    AlignCase{"explicit left holds for Arabic", "با", TextAlignment::Left, 0},
                    AlignCase{"explicit center for Arabic", "با", TextAlignment::Center, 40}),
    testing_support::NameFromWhat());

TEST(TextLayout, WithoutWidthLinesAlignInTheWidestLine) {
    const TextLayout result = layout("abcd\nab", {0, false, TextAlignment::Center});
    ASSERT_EQ(result.lines.size(), 2u);
    // With no width given, the box is the widest line, "abcd" at 40, and the 20-wide "ab" is
    // centred in it at (40 - 20) / 2 = 10.
    EXPECT_FLOAT_EQ(result.boxWidth, 40);
    EXPECT_FLOAT_EQ(result.lines[0].x, 0);
    EXPECT_FLOAT_EQ(result.lines[1].x, 10);
}

// Direction is decided after the split at newlines. Were it taken once from the first letter of
// the text, the Arabic line would start at 0 and not at 80.
TEST(TextLayout, EachParagraphFindsItsOwnDirection) {
    const TextLayout result = layout("ab\nبا", {100, false, TextAlignment::Natural});
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_FALSE(result.lines[0].rightToLeftParagraph);
    EXPECT_FLOAT_EQ(result.lines[0].x, 0);
    EXPECT_TRUE(result.lines[1].rightToLeftParagraph);
    EXPECT_FLOAT_EQ(result.lines[1].x, 80);
}

TEST(TextLayout, ArabicBreaksOnLogicalTextThenReordersEachLine) {
    // Logical: word1 space word2 space 12; each line is reordered on its own, so the first line
    // holds the first words of the sentence, not the last.
    const std::u32string text = decodeUtf8("ابب تثث 12");
    FixedMeasurer measurer;
    const TextLayout result = layoutText(text, {70, false, TextAlignment::Natural}, measurer);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0].begin, 0u);
    // Two three-letter words and a space take exactly 70. The space at index 7 is dropped at the
    // break, so the second line starts at 8 with "12". Reordering before breaking would have put
    // the number on the first line.
    EXPECT_EQ(result.lines[0].end, 7u);
    ASSERT_EQ(result.lines[1].runs.size(), 1u);
    EXPECT_FALSE(result.lines[1].runs[0].rightToLeft) << "the number runs left to right";
    EXPECT_EQ(result.lines[1].runs[0].begin, 8u);
}

// Counts the code points it is asked to measure: the work wrapping does.
class CountingMeasurer : public FixedMeasurer {
  public:
    float measureRun(std::u32string_view run, bool rightToLeft, Script script) override {
        // Counts every code point handed over, zero-width ones included, because this measures
        // work and not width. The widths still come from the base class, so lines break as they do
        // in the other tests.
        measured += run.size();
        return FixedMeasurer::measureRun(run, rightToLeft, script);
    }
    std::size_t measured = 0;
};

struct LongCase {
    const char* what;
    std::string unit;  // repeated to make the paragraph
    float maxWidth;
};

class LongParagraph : public testing::TestWithParam<LongCase> {};

// Wrapping measures about a line's worth for each line, not the rest of the paragraph.
TEST_P(LongParagraph, MeasuresLinearlyInItsLength) {
    const LongCase& c = GetParam();
    std::string text;
    // The limit is in bytes: "a" gives 40000 code points, while the two-byte Arabic letter gives
    // 20000.
    while (text.size() < 40000)
        text += c.unit;
    const std::u32string decoded = decodeUtf8(text);
    CountingMeasurer measurer;
    const TextLayout result =
        layoutText(decoded, {c.maxWidth, false, TextAlignment::Natural}, measurer);
    ASSERT_FALSE(result.lines.empty());
    // Spaces at the end of the text are not part of the last line, so it ends just after the last
    // character that is not a space.
    EXPECT_EQ(result.lines.back().end, decoded.find_last_not_of(U' ') + 1) << c.what;
    // Measuring the rest of the paragraph for each line would break this by far: 40000 letters in
    // lines of ten are 4000 lines with 20000 letters left on average, or 80 million against a
    // limit of 4 million.
    EXPECT_LE(measurer.measured, 100 * decoded.size()) << c.what;
    // A line holds at least one character, so 10 units is the floor for any limit. ASSERT stops at
    // the first line that is too wide instead of reporting thousands.
    for (const LayoutLine& line : result.lines)
        ASSERT_LE(line.width, std::max(c.maxWidth, 10.0f)) << c.what;
}

// The very wide line guards the opposite case: many places to break but a single line, where
// measuring again from the line start at each space would be quadratic.
INSTANTIATE_TEST_SUITE_P(Cases, LongParagraph,
                         testing::Values(LongCase{"no break opportunity", "a", 100},
                                         LongCase{"right-to-left, no break opportunity", "\u0628",
                                                  100},
                                         LongCase{"a chain of joined letters", "a\u200d", 100},
                                         LongCase{"many words on one wide line", "ab ", 1e9f},
                                         LongCase{"many short lines", "ab cd ", 50}),
                         testing_support::NameFromWhat());

}  // namespace
