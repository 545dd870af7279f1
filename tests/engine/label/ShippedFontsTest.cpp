// The fonts the game ships (Resources/font, Resources/share/*/font, Resources/fonts) work with
// the label code: bitmap fonts parse cleanly and find their pages, and the system-font family
// picks the face that covers each language's script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "LabelTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "text/BitmapFont.h"
#include "text/SystemFont.h"
#include "text/Utf8.h"

using engine::text::BitmapFont;
using engine::text::decodeUtf8;
using engine::text::SystemFont;

namespace {

// Runs the bitmap font loader, the system-font family and label rendering on the project's own
// resources in place of the label test data. The bitmap tests read the parsed glyph tables and
// compare page texels, while the system-font tests ask which face takes a text or measure the ink
// of a rendered label. They share the resource, runtime, log and texture cache singletons, which
// the base fixture prepares before each test.
class ShippedFonts : public label_test::LabelFixture {
  protected:
    void SetUp() override {
        // The base class must go first: it resets the resources and points the roots at the label
        // test data, which would otherwise replace the roots set here.
        LabelFixture::SetUp();
        engine::Resources::instance().setRoots({PROJECT_RESOURCES_DIR});
    }
    static bool endsWith(const std::string& s, const std::string& suffix) {
        // The length test comes first because the unsigned subtraction would wrap for a string
        // shorter than the suffix, and compare would then throw.
        return s.size() >= suffix.size() &&
               s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
};

TEST_F(ShippedFonts, BitmapFontsParseCleanlyAndLoadTheirPages) {
    for (const char* name : {"font/font_white.fnt", "share/Localized_zh/font/font_white.fnt",
                             "share/Localized_other_font/font/font_white.fnt"}) {
        const auto font = BitmapFont::load(name);
        ASSERT_TRUE(font) << name;
        // The message calls front() on a list that is empty when all is well. That is sound
        // because the streamed operands are evaluated only when the expectation fails.
        EXPECT_TRUE(font->data().problems.empty()) << name << ": " << font->data().problems.front();
        EXPECT_GT(font->data().lineHeight, 0) << name;
        for (const auto& [id, file] : font->data().pages) {
            EXPECT_NE(font->page(id), nullptr) << name << " page " << file;
        }
    }
    // SetUp clears the log, so any record found here was made while these fonts and their pages
    // were loading.
    EXPECT_TRUE(engine::logRecords().empty()) << engine::logRecords().front().text;
}

// Every printable ASCII glyph has a copy on one small page, with its very texels, and nothing
// but transparent texels around either rectangle (so filtering at its edges reads the same).
TEST_F(ShippedFonts, AsciiGlyphsHaveExactCopiesOnOneSmallPage) {
    for (const char* name : {"font/font_white.fnt", "share/Localized_zh/font/font_white.fnt",
                             "share/Localized_other_font/font/font_white.fnt"}) {
        const auto font = BitmapFont::load(name);
        ASSERT_TRUE(font) << name;
        // The page of the copy of "A" serves as the reference, and the loop below holds every
        // other printable ASCII glyph to the same page. A negative page means that a glyph has no
        // copy.
        const int copiesPage = font->data().glyph(U'A')->copy.page;
        ASSERT_GE(copiesPage, 0) << name;
        const engine::Texture* copies = font->page(copiesPage);
        ASSERT_NE(copies, nullptr) << name;
        // The limit is on the area, 131072 texels, so a page of 256 by 512 passes as well.
        EXPECT_LE(copies->pixelWidth() * copies->pixelHeight(), 512 * 256) << name;
        for (const auto& [c, g] : font->data().glyphs) {
            // A glyph without area has no texels to compare, and it is skipped before the check of
            // its copy's page.
            if (g.width == 0 || g.height == 0)
                continue;
            // The rule works both ways: glyphs from "!" to "~" must be on the shared page, and any
            // other glyph with an area must have no copy.
            ASSERT_EQ(g.copy.page, c >= 0x21 && c <= 0x7E ? copiesPage : -1)
                << name << " U+" << std::hex << unsigned(c);
            if (g.copy.page < 0)
                continue;
            const engine::Texture* page = font->page(g.page);
            ASSERT_NE(page, nullptr);
            // Texel (x, y) of the glyph's rectangle and its one-texel frame; 0 outside the page.
            auto texel = [&](const engine::Texture& t, int left, int top, int x, int y) {
                const int px = left + x, py = top + y;
                if (px < 0 || py < 0 || px >= t.pixelWidth() || py >= t.pixelHeight())
                    return std::uint32_t{0};
                std::uint32_t v;
                // Reads the four bytes of a texel as one integer, so that one comparison covers
                // colour and alpha. Byte order does not matter, as both sides are read alike and
                // transparent black is 0 either way.
                std::memcpy(&v, t.pixels().data() + (std::size_t(py) * t.pixelWidth() + px) * 4, 4);
                return v;
            };
            // Both loops run one step past each side. A glyph of 10 by 12 gives 12 by 14
            // positions: 120 in the glyph and 48 in its frame.
            for (int y = -1; y <= g.height; ++y) {
                for (int x = -1; x <= g.width; ++x) {
                    const std::uint32_t original = texel(*page, g.x, g.y, x, y);
                    const std::uint32_t copy = texel(*copies, g.copy.x, g.copy.y, x, y);
                    const bool frame = x < 0 || y < 0 || x == g.width || y == g.height;
                    // In the frame the copy is compared with 0, not with the original, so the
                    // original needs its own check below.
                    ASSERT_EQ(copy, frame ? 0u : original)
                        << name << " U+" << std::hex << unsigned(c) << " at " << x << "," << y;
                    if (frame) {
                        ASSERT_EQ(original, 0u) << name << " U+" << std::hex << unsigned(c);
                    }
                }
            }
        }
    }
}

TEST_F(ShippedFonts, LanguageFolderFontWinsThroughTheSearchPaths) {
    // Paths are tried in order, so the language folder hides the root file of the same name. The
    // second load asks for the same name without that folder.
    engine::Resources::instance().setSearchPaths({"share/Localized_zh", ""});
    const auto zh = BitmapFont::load("font/font_white.fnt");
    engine::Resources::instance().setSearchPaths({""});
    const auto root = BitmapFont::load("font/font_white.fnt");
    ASSERT_TRUE(zh && root);
    // Two distinct objects show that a font is not reused merely because the requested name is the
    // same.
    EXPECT_NE(zh.get(), root.get());
    EXPECT_NE(zh->data().glyph(U'开'), nullptr);
    EXPECT_EQ(root->data().glyph(U'开'), nullptr);
}

struct CoverageCase {
    const char* language;
    const char* text;
    const char* face;  // file name of the face that should draw it
};

// ShippedFonts already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShippedFamily : public ShippedFonts, public testing::WithParamInterface<CoverageCase> {};

TEST_P(ShippedFamily, PicksTheFaceThatCoversTheScript) {
    const auto font = SystemFont::open("Arial", 32);
    ASSERT_TRUE(font);
    const auto pieces = font->faceRuns(decodeUtf8(GetParam().text));
    // Has to stop the test on failure, since the next check reads pieces[0]. A single piece also
    // means that spaces and marks stay with the script's face.
    ASSERT_EQ(pieces.size(), 1u) << GetParam().language << ": one face draws it all";
    EXPECT_TRUE(endsWith(font->facePath(pieces[0].face), GetParam().face))
        << GetParam().language << ": " << font->facePath(pieces[0].face);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedFamily,
                         testing::Values(CoverageCase{"en", "Play again", "DejaVuSans.ttf"},
                                         CoverageCase{"vi", "Chơi lại", "DejaVuSans.ttf"},
                                         CoverageCase{"ru", "Играть", "DejaVuSans.ttf"},
                                         CoverageCase{"ar", "العدد", "DejaVuSans.ttf"},
                                         CoverageCase{"th", "ภาษาไทย", "NotoSansThai-Regular.ttf"},
                                         CoverageCase{"zh", "开始", "NotoSansCJK-Subset.otf"}),
                         [](const testing::TestParamInfo<CoverageCase>& info) {
                             // The result becomes part of the test's name, so each language code
                             // must be unique and made of characters allowed there.
                             return std::string(info.param.language);
                         });

// First and last rows and columns with ink.
struct InkBox {
    // -1 in every field means that no ink was found.
    int top = -1, bottom = -1, left = -1, right = -1;
};

InkBox inkBox(const engine::Texture* t) {
    InkBox box;
    if (!t)
        return box;
    for (int y = 0; y < t->pixelHeight(); ++y) {
        for (int x = 0; x < t->pixelWidth(); ++x) {
            // Looks at the alpha byte only; values under 128 do not count, which keeps faint
            // smoothed edges out of the box. In a picture 10 wide, the alpha of (2, 1) is byte 51.
            if (t->pixels()[static_cast<std::size_t>((y * t->pixelWidth() + x) * 4 + 3)] < 128)
                continue;
            // Rows are visited downwards, so the first one with ink fixes the top and each later
            // one moves the bottom.
            if (box.top < 0)
                box.top = y;
            box.bottom = y;
            // The left side needs a case for -1, as min would keep it forever; for the right side
            // max replaces it by itself.
            box.left = box.left < 0 ? x : std::min(box.left, x);
            box.right = std::max(box.right, x);
        }
    }
    return box;
}

TEST_F(ShippedFonts, ThaiMarksStackOverTheirBase) {
    auto base = engine::Label::createWithSystemFont("\u0e01", "Arial", 40);         // ko kai
    auto vowel = engine::Label::createWithSystemFont("\u0e01\u0e35", "Arial", 40);  // + sara ii
    auto tone = engine::Label::createWithSystemFont("\u0e01\u0e48", "Arial", 40);   // + mai ek
    auto both = engine::Label::createWithSystemFont("\u0e01\u0e35\u0e48", "Arial", 40);
    const InkBox b = inkBox(base->getRenderedTexture());
    const InkBox v = inkBox(vowel->getRenderedTexture());
    const InkBox t = inkBox(tone->getRenderedTexture());
    const InkBox bt = inkBox(both->getRenderedTexture());
    // Without this, empty pictures would compare as equal boxes of -1 below.
    ASSERT_GE(b.top, 0);
    // Marks take no width of their own and sit above the letter.
    EXPECT_EQ(both->getContentSize().width, base->getContentSize().width);
    // Rows count from the top, so a smaller top means higher ink.
    EXPECT_LT(v.top, b.top);
    // An equal bottom shows that the letter stands on the same row in both pictures, which makes
    // their tops comparable.
    EXPECT_EQ(v.bottom, b.bottom);
    // Over a vowel the tone mark moves up instead of colliding with it.
    EXPECT_LT(bt.top, t.top);
    EXPECT_LT(bt.top, v.top);
    EXPECT_GT(bt.top, 0) << "the stacked mark touches the picture's edge: it is cut off";
}

// Asks only for a picture and a positive width per text; which face draws a script is checked by
// ShippedFamily.
TEST_F(ShippedFonts, ALabelInEveryScriptRenders) {
    for (const char* text : {"Play", "العدد 123", "ภาษาไทย", "开始", "Привет"}) {
        auto label = engine::Label::createWithSystemFont(text, "Arial", 20);
        EXPECT_NE(label->getRenderedTexture(), nullptr) << text;
        EXPECT_GT(label->getContentSize().width, 0) << text;
    }
}

}  // namespace
