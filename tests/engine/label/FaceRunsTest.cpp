// Cutting a run into pieces of one face: a table of mixed texts over a made-up family shaped
// like the game's (a Latin main face, a Thai face without "!" or digits, a Korean face with
// neither the space nor digits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "text/FaceRuns.h"
#include "text/Utf8.h"

using engine::text::FaceRun;

namespace {

// Checks how splitByFace cuts decoded text into pieces, with a coverage function standing in for
// real font files. The table cases compare the whole list of pieces, ranges and face indices
// alike, while two plain tests cover an empty family and the rules that hold for a longer mixed
// text. A face index is a position in the family, and index 0 is the main face that takes text
// nobody can draw.
constexpr std::size_t kLatin = 0, kThai = 1, kKorean = 2;

// The overlaps matter as much as the gaps: the space and hyphen belong to Latin and Thai, "%" and
// "d" to Latin and Korean, so a test can tell staying with the current face from going back to the
// first one. U+3002 is only in the last face.
bool madeUpCoverage(std::size_t face, char32_t c) {
    switch (face) {
        case kLatin:
            return (c >= 0x20 && c <= 0x7E) || c == 0x0301;
        case kThai:
            return (c >= 0x0E01 && c <= 0x0E5B) || c == ' ' || c == '-';
        case kKorean:
            return (c >= 0xAC00 && c <= 0xD7A3) || c == '%' || c == 'd' || c == 0x3002;
        default:
            return false;
    }
}

struct SplitCase {
    const char* what;
    const char* text;  // UTF-8
    // Each piece is begin, end (exclusive) and face. Positions count decoded characters, not UTF-8
    // bytes: "กข!" splits at 2 although each Thai letter takes three bytes.
    std::vector<FaceRun> pieces;
};

class SplitByFace : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitByFace, GivesEachCharacterAFaceThatHasIt) {
    const std::u32string run = engine::text::decodeUtf8(GetParam().text);
    // For "ก 12 ข" the first space stays Thai because that face has it, the digits open a Latin
    // piece at 2, the second space stays Latin, and ข opens a Thai piece at 5.
    EXPECT_EQ(engine::text::splitByFace(run, 3, madeUpCoverage), GetParam().pieces)
        << GetParam().what;
}

// Thai: ก ข ค (U+0E01, U+0E02, U+0E04), sara ii U+0E35 and mai ek U+0E48 are marks.
// Korean: 가 (U+AC00), 나 (U+B098).
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitByFace,
    testing::Values(
        SplitCase{"empty", "", {}}, SplitCase{"latin only", "Play!", {{0, 5, kLatin}}},
        SplitCase{"thai words and the space between", "กข คข", {{0, 5, kThai}}},
        SplitCase{"bang after thai", "กข!", {{0, 2, kThai}, {2, 3, kLatin}}},
        SplitCase{"digits in thai", "ก 12 ข", {{0, 2, kThai}, {2, 5, kLatin}, {5, 6, kThai}}},
        SplitCase{
            "space inside korean", "가 나", {{0, 1, kKorean}, {1, 2, kLatin}, {2, 3, kKorean}}},
        SplitCase{"percent stays with korean", "가%", {{0, 2, kKorean}}},
        SplitCase{"korean placeholder filled",
                  "가: 15나",
                  {{0, 1, kKorean}, {1, 5, kLatin}, {5, 6, kKorean}}},
        SplitCase{"leading space joins the thai after it", " ก", {{0, 2, kThai}}},
        SplitCase{"leading bang thai lacks", "!ก", {{0, 1, kLatin}, {1, 2, kThai}}},
        SplitCase{"hyphen after thai stays thai", "ก-가", {{0, 2, kThai}, {2, 3, kKorean}}},
        SplitCase{"hyphen korean lacks joins the thai after it",
                  "가-ก",
                  {{0, 1, kKorean}, {1, 3, kThai}}},
        SplitCase{"thai marks stay with their consonant", "กี่!", {{0, 3, kThai}, {3, 4, kLatin}}},
        SplitCase{"a mark the base face lacks stays with the base", "a\u0e48b", {{0, 3, kLatin}}},
        SplitCase{"latin mark on a thai consonant stays thai", "ก\u0301", {{0, 2, kThai}}},
        SplitCase{
            "leading mark without a base takes a face that has it", "\u0e48ก", {{0, 2, kThai}}},
        SplitCase{"joiners and zero width spaces never split",
                  "ก\u200bข\u200d!",
                  {{0, 4, kThai}, {4, 5, kLatin}}},
        SplitCase{"leading joiner follows", "\u200dก", {{0, 2, kThai}}},
        SplitCase{"letter nobody has stays with its neighbour", "ก\u4e2dข", {{0, 3, kThai}}},
        SplitCase{"leading letter nobody has takes the face after it", "\u4e2dก", {{0, 2, kThai}}},
        SplitCase{"nothing anybody has takes the main face", "\u4e2d\u200d", {{0, 2, kLatin}}},
        SplitCase{"shared character nobody has stays with its neighbour",
                  "가\u2603나",
                  {{0, 3, kKorean}}},
        SplitCase{
            "shared character only a later face has", "a。", {{0, 1, kLatin}, {1, 2, kKorean}}}),
    testing_support::NameFromWhat());

TEST(SplitByFaceFamily, NoFacesGivesNoPieces) {
    // Without faces there is no main face to fall back on, so even plain letters must give no
    // piece, not one that names face 0.
    EXPECT_TRUE(engine::text::splitByFace(U"abc", 0, madeUpCoverage).empty());
}

TEST(SplitByFaceFamily, PiecesCoverTheRunInOrder) {
    // Every character here is in some face of the family, which the coverage check at the end
    // relies on. A joiner or an unknown letter would fail it, since those stay with a neighbour
    // whose face lacks them.
    const std::u32string run = engine::text::decodeUtf8("가 나! ภาษาไทย 100% ok");
    const auto pieces = engine::text::splitByFace(run, 3, madeUpCoverage);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().begin, 0u);
    EXPECT_EQ(pieces.back().end, run.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // No piece is empty. Together with the matching ends below, this puts each character in
        // exactly one piece.
        EXPECT_LT(pieces[i].begin, pieces[i].end);
        if (i > 0) {
            EXPECT_EQ(pieces[i].begin, pieces[i - 1].end);
            EXPECT_NE(pieces[i].face, pieces[i - 1].face) << "neighbours of one face are merged";
        }
        for (std::size_t c = pieces[i].begin; c < pieces[i].end; ++c)
            EXPECT_TRUE(madeUpCoverage(pieces[i].face, run[c])) << "character " << c;
    }
}

}  // namespace
