// Thai in the game's bitmap font: a tone mark written after an upper vowel stands on the vowel
// instead of over it, as the script stacks them; on a bare consonant it stays where the font
// draws it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameHarness.h"
#include "text/BitmapFont.h"
#include "text/BitmapText.h"

namespace {

std::optional<engine::Rect> quadOf(const engine::text::BitmapTextMesh& mesh, char32_t c) {
    for (const auto& q : mesh.quads) {
        if (q.character == c)
            return q.rect;
    }
    return std::nullopt;
}

TEST(ThaiStacking, ToneMarksStandOnUpperVowels) {
    testing_support::GameHarness h({.language = "th"});
    const auto font = engine::text::BitmapFont::load("font/font_white.fnt");
    ASSERT_TRUE(font);
    constexpr char32_t kMaiEk = 0x0E48;
    const auto bare = engine::text::layoutBitmapText(*font, U"\u0E23\u0E48", {}, 0.5f);
    for (char32_t vowel : {U'\u0E34', U'\u0E31', U'\u0E37'}) {
        SCOPED_TRACE(static_cast<int>(vowel));
        const std::u32string text{U'\u0E23', vowel, kMaiEk};
        const auto stacked = engine::text::layoutBitmapText(*font, text, {}, 0.5f);
        const auto v = quadOf(stacked, vowel);
        const auto tone = quadOf(stacked, kMaiEk);
        const auto alone = quadOf(bare, kMaiEk);
        ASSERT_TRUE(v && tone && alone);
        // The tone's lower edge is at most a quarter of its height into the vowel.
        EXPECT_GE(tone->minY(), v->maxY() - tone->size.height / 4 - 0.01f);
        EXPECT_GT(tone->minY(), alone->minY());
    }
}

}  // namespace
