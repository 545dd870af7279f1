// Bidi runs of a line (FriBidi) and Thai word boundaries (libthai).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "text/Bidi.h"
#include "text/LineBreaks.h"
#include "text/ThaiBreaks.h"
#include "text/Utf8.h"

using namespace engine::text;

namespace {

struct RunsCase {
    const char* what;
    const char* text;
    bool rightToLeftParagraph;
    std::vector<DirectedRun> runs;  // left to right as drawn
};

class VisualRuns : public testing::TestWithParam<RunsCase> {};

TEST_P(VisualRuns, SplitAndOrderTheLine) {
    const RunsCase& c = GetParam();
    const std::u32string text = decodeUtf8(c.text);
    const BidiParagraph paragraph(text);
    EXPECT_EQ(paragraph.isRightToLeft(), c.rightToLeftParagraph) << c.what;
    EXPECT_EQ(paragraph.visualRuns(0, text.size()), c.runs) << c.what;
}

constexpr bool L = false;
constexpr bool R = true;

INSTANTIATE_TEST_SUITE_P(
    Cases, VisualRuns,
    testing::Values(
        RunsCase{"latin only", "hello", L, {{0, 5, L}}},
        RunsCase{"digits only", "123", L, {{0, 3, L}}},
        // "العدد 123": the number is drawn first (leftmost) and runs left to right.
        RunsCase{"arabic then number", "العدد 123", R, {{6, 9, L}, {0, 6, R}}},
        // "لدي 25 نقطة": the last word is leftmost, the number stays "25".
        RunsCase{"number inside a sentence", "لدي 25 نقطة", R, {{6, 11, R}, {4, 6, L}, {0, 4, R}}},
        RunsCase{"arabic word in latin text", "abc العدد", L, {{0, 4, L}, {4, 9, R}}},
        RunsCase{"latin word in arabic text", "العدد abc", R, {{6, 9, L}, {0, 6, R}}},
        RunsCase{"arabic-indic digits", "رقم ١٢٣", R, {{4, 7, L}, {0, 4, R}}}),
    testing_support::NameFromWhat());

TEST(VisualRuns, ALineIsReorderedOnItsOwn) {
    // Paragraph "أ ب 12 ج", cut into lines [0, 4) and [4, 8).
    const std::u32string text = decodeUtf8("أ ب 12 ج");
    const BidiParagraph paragraph(text);
    EXPECT_EQ(paragraph.visualRuns(0, 4), (std::vector<DirectedRun>{{0, 4, R}}));
    // "12 ج": the letter and the space before it form one run, left of the number.
    EXPECT_EQ(paragraph.visualRuns(4, 8), (std::vector<DirectedRun>{{6, 8, R}, {4, 6, L}}));
    EXPECT_TRUE(paragraph.visualRuns(3, 3).empty());
}

TEST(Bidi, MirrorsBrackets) {
    EXPECT_EQ(mirroredChar(U'('), U')');
    EXPECT_EQ(mirroredChar(U'»'), U'«');
    EXPECT_EQ(mirroredChar(U'a'), U'a');
}

TEST(ThaiBreaks, FindsWordBoundariesOfASentence) {
    // "ภาษาไทยง่ายนิดเดียว" ("Thai is very easy"): ภาษา | ไทย | ง่าย | นิดเดียว.
    const std::u32string text = decodeUtf8("ภาษาไทยง่ายนิดเดียว");
    EXPECT_EQ(thaiWordBreaks(text), (std::vector<std::size_t>{4, 7, 11}));
}

TEST(ThaiBreaks, PositionsCountFromTheWholeText) {
    // A Latin prefix shifts the Thai run; text outside Thai runs adds no breaks.
    const std::u32string text = decodeUtf8("Hi สวัสดีครับ ok");
    EXPECT_EQ(thaiWordBreaks(text), (std::vector<std::size_t>{9}));
    EXPECT_TRUE(thaiWordBreaks(U"no thai here").empty());
}

TEST(LineBreaks, OpportunitiesOfMixedText) {
    const std::u32string text = decodeUtf8("a b中文");
    const std::vector<std::uint8_t> can = lineBreakOpportunities(text, false);
    // Before: a(0) ' '(1) b(2) 中(3) 文(4) end(5)
    EXPECT_EQ(can, (std::vector<std::uint8_t>{0, 0, 1, 1, 1, 0}));
}

}  // namespace
