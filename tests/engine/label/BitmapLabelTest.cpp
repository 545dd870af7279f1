// Bitmap-font labels with the fixture font tests/data/label/font/fixture.fnt: every glyph
// advances 20 px (10 units at content scale 2), draws a 16 x 16 px quad offset by (2, 4) px, and
// lines are 40 px (20 units) apart. "A" then "V" kern by -4 px. Page 1 holds 中, 文, ا and ل.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "LabelTestSupport.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "text/BitmapText.h"
#include "text/Utf8.h"

using engine::Label;
using engine::Size;
using engine::TextAlignment;
using label_test::RecordingRenderer;

namespace {

const char* kFont = "font/fixture.fnt";

// Helpers that draw a label into a recording renderer and measure what came out.
class BitmapLabel : public label_test::LabelFixture {
  protected:
    // Drawing with the identity transform leaves the recorded positions in the label's own units.
    // The displayed opacity is passed in because it ends up in the vertex alpha.
    static RecordingRenderer drawn(Label& label) {
        RecordingRenderer renderer;
        label.draw(renderer, engine::AffineTransform::identity(), label.getDisplayedOpacity());
        return renderer;
    }
    // Gives the largest float when nothing was drawn, so an empty drawing cannot pass for one that
    // starts at 0.
    static float minX(const RecordingRenderer& renderer) {
        float x = std::numeric_limits<float>::max();
        for (const auto& call : renderer.calls) {
            for (const auto& v : call.vertices)
                x = std::min(x, v.position.x);
        }
        return x;
    }
};

TEST_F(BitmapLabel, ContentSizeFollowsTheTextInDesignUnits) {
    auto label = Label::createWithBitmapFont(kFont, "AB");
    // Two glyphs of 20 px make 40 px, which is 20 units at scale 2; the 40 px line is 20 units
    // high.
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 20);
    label->setString("ABCD");
    EXPECT_EQ(label->getContentSize(), Size(40, 20));
    EXPECT_EQ(label->getString(), "ABCD");

    // At scale 1 a pixel is a unit, so the same text doubles in size. The label is created after
    // the change.
    engine::Runtime::instance().setContentScaleFactor(1);
    EXPECT_EQ(Label::createWithBitmapFont(kFont, "AB")->getContentSize(), Size(40, 40));
}

TEST_F(BitmapLabel, KerningNarrowsThePair) {
    // The -4 px pair is -2 units, so 20 becomes 18. The reverse order has no kerning.
    EXPECT_FLOAT_EQ(Label::createWithBitmapFont(kFont, "AV")->getContentSize().width, 18);
    EXPECT_FLOAT_EQ(Label::createWithBitmapFont(kFont, "VA")->getContentSize().width, 20);
}

TEST_F(BitmapLabel, FixedWidthWrapsAndHeightGrowsWithLines) {
    // A width of 50 holds five glyphs of 10 units. The whole text needs 80, so it breaks at the
    // space, and "cdefg" fits exactly.
    auto label = Label::createWithBitmapFont(kFont, "ab cdefg", 50);
    EXPECT_EQ(label->getLineCount(), 2);  // "ab" / "cdefg"
    // The width stays the fixed 50 whatever the lines measure, while the height is two lines of
    // 20.
    EXPECT_EQ(label->getContentSize(), Size(50, 40));

    label->setLineBreakWithoutSpace(true);  // "ab cd" / "efg"
    EXPECT_EQ(label->getLineCount(), 2);
    // Both break modes give two lines here, so the count cannot tell them apart. The layout is run
    // directly to see where the first line ends; the 0.5 turns font pixels into units, as scale 2
    // does for the label.
    const auto font = engine::text::BitmapFont::load(kFont);
    ASSERT_TRUE(font);
    const auto mesh = engine::text::layoutBitmapText(*font, U"ab cdefg",
                                                     {50, true, TextAlignment::Left, 0}, 0.5f);
    ASSERT_EQ(mesh.layout.lines.size(), 2u);
    EXPECT_EQ(mesh.layout.lines[0].end, 5u) << "break-anywhere fills the first line mid-word";

    label->setString("hello world hello world");
    label->setLineBreakWithoutSpace(false);
    // Each word fills the 50 units by itself, so the four words take four lines of 20.
    EXPECT_EQ(label->getLineCount(), 4);
    EXPECT_EQ(label->getContentSize(), Size(50, 80));

    // Width 0 turns wrapping off: 23 characters of 10 units make one line of 230.
    label->setWidth(0);
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_EQ(label->getContentSize(), Size(230, 20));
}

TEST_F(BitmapLabel, LineHeightCanBeSet) {
    auto label = Label::createWithBitmapFont(kFont, "a\nb\nc");
    EXPECT_EQ(label->getContentSize().height, 60);
    label->setLineHeight(30);
    // The set height is in design units and replaces the font's own: three lines of 30 instead of
    // three of 20.
    EXPECT_EQ(label->getContentSize().height, 90);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 30);
}

// "AB" is 20 units wide in a width of 100, so the pen starts at 0, 40 or 80 for left, center and
// right. The picture's offset of 1 unit makes that 1, 41 and 81.
struct AlignmentCase {
    TextAlignment alignment;
    float firstGlyphLeft;  // design units; the glyph starts 1 unit right of the pen
};

class BitmapLabelAlignment : public BitmapLabel,
                             public testing::WithParamInterface<AlignmentCase> {};

TEST_P(BitmapLabelAlignment, OffsetsTheLineInTheWidth) {
    auto label = Label::createWithBitmapFont(kFont, "AB", 100, GetParam().alignment);
    EXPECT_FLOAT_EQ(minX(drawn(*label)), GetParam().firstGlyphLeft);
}

std::string alignmentName(const testing::TestParamInfo<AlignmentCase>& info) {
    // Indexed by the enum's numeric value, so the order must follow TextAlignment. The names
    // become part of the test names, where GoogleTest allows no spaces.
    const char* const names[] = {"natural", "left", "center", "right"};
    return names[static_cast<int>(info.param.alignment)];
}

INSTANTIATE_TEST_SUITE_P(Cases, BitmapLabelAlignment,
                         testing::Values(AlignmentCase{TextAlignment::Natural, 1},
                                         AlignmentCase{TextAlignment::Left, 1},
                                         AlignmentCase{TextAlignment::Center, 41},
                                         AlignmentCase{TextAlignment::Right, 81}),
                         alignmentName);

TEST_F(BitmapLabel, DrawBatchesQuadsPerPageWithTintAndOpacity) {
    auto label = Label::createWithBitmapFont(kFont, "A中B");
    label->setTextColor({200, 100, 50});
    label->setColor({128, 255, 255});
    label->setOpacity(128);
    const RecordingRenderer renderer = drawn(*label);
    // The pages alternate 0, 1, 0 along the text, yet there are two calls: quads are gathered by
    // page and not by their order in the text.
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_NE(renderer.calls[0].texture, nullptr);
    EXPECT_NE(renderer.calls[1].texture, nullptr);
    EXPECT_NE(renderer.calls[0].texture, renderer.calls[1].texture);
    EXPECT_EQ(renderer.calls[0].vertices.size(), 8u);  // A and B on page 0
    EXPECT_EQ(renderer.calls[0].indices.size(), 12u);
    EXPECT_EQ(renderer.calls[1].vertices.size(), 4u);  // 中 on page 1
    for (const auto& call : renderer.calls) {
        for (const auto& v : call.vertices) {
            // Text colour times node colour: 200 * 128 / 255 is about 100, while 100 and 50 meet
            // 255 and stay. The opacity goes to alpha alone and does not darken the colour.
            EXPECT_EQ(v.color, (engine::Color4B{100, 100, 50, 128}));
        }
    }
    // The first glyph: 8 x 8 units, 1 unit in, 2 units below the top of the 20-unit line.
    const auto& a = renderer.calls[0].vertices;
    // y runs upward: the line's top is 20, the glyph's top 2 lower at 18 and its bottom at 10.
    // Vertex 0 is the bottom left corner and vertex 2 the top right.
    EXPECT_EQ(a[0].position, engine::Vec2(1, 10));
    EXPECT_EQ(a[2].position, engine::Vec2(9, 18));
    // Its picture: cell 33 ("A" - 32) of the 256 x 96 page, at (16, 32).
    EXPECT_FLOAT_EQ(a[3].uv.x, 16.0f / 256);
    // A 256 px page has 16 cells of 16 px in a row, so cell 33 is column 1 of row 2. Vertex 3 is
    // the top left corner and vertex 1 the bottom right, with v growing downward.
    EXPECT_FLOAT_EQ(a[3].uv.y, 32.0f / 96);
    EXPECT_FLOAT_EQ(a[1].uv.x, 32.0f / 256);
    EXPECT_FLOAT_EQ(a[1].uv.y, 48.0f / 96);
}

// copies.fnt: A and B on page 0 with copies on page 2, 中 on page 1.
TEST_F(BitmapLabel, ATextOfCopiedGlyphsDrawsFromTheCopiesPageAloneAndDecodesOnlyIt) {
    auto& textures = engine::TextureCache::instance();
    // The cache is shared and may already hold textures, so the checks below compare with this
    // count.
    const std::size_t before = textures.size();
    auto copied = Label::createWithBitmapFont("font/copies.fnt", "ABA");
    const RecordingRenderer fromCopies = drawn(*copied);
    ASSERT_EQ(fromCopies.calls.size(), 1u);
    EXPECT_EQ(fromCopies.calls[0].vertices.size(), 12u);
    EXPECT_EQ(textures.size(), before + 1) << "pages 0 and 1 must wait for a text that needs them";
    // B's copy: (32, 0) of the 64 x 16 page.
    const auto& b = fromCopies.calls[0].vertices;
    // Vertices 4 to 7 belong to the second glyph, B, and 7 is its top left corner.
    EXPECT_FLOAT_EQ(b[7].uv.x, 32.0f / 64);
    EXPECT_FLOAT_EQ(b[7].uv.y, 0.0f);

    // One glyph without a copy: every glyph comes from its own page, as without copies.
    auto mixed = Label::createWithBitmapFont("font/copies.fnt", "A中B");
    const RecordingRenderer fromPages = drawn(*mixed);
    ASSERT_EQ(fromPages.calls.size(), 2u);
    EXPECT_EQ(fromPages.calls[0].vertices.size(), 8u);
    EXPECT_FLOAT_EQ(fromPages.calls[0].vertices[3].uv.x, 16.0f / 256);
    EXPECT_FLOAT_EQ(fromPages.calls[0].vertices[3].uv.y, 32.0f / 96);
    EXPECT_EQ(fromPages.calls[1].vertices.size(), 4u);
    EXPECT_NE(fromPages.calls[0].texture, fromCopies.calls[0].texture);
    // The mixed text added pages 0 and 1 to the copies' page, which makes three.
    EXPECT_EQ(textures.size(), before + 3);
    // Copies change where the picture comes from, not the metrics, so the size matches the plain
    // font's.
    EXPECT_EQ(copied->getContentSize(),
              Label::createWithBitmapFont(kFont, "ABA")->getContentSize());

    // copies_lost.fnt, the copies' page file missing: the copies are dropped, and the glyphs
    // draw from their own page.
    auto lost = Label::createWithBitmapFont("font/copies_lost.fnt", "AB");
    const RecordingRenderer fromLost = drawn(*lost);
    ASSERT_EQ(fromLost.calls.size(), 1u);
    // The same texture object as for the mixed label, so the page is shared through the cache even
    // between two font files.
    EXPECT_EQ(fromLost.calls[0].texture, fromPages.calls[0].texture);
    EXPECT_FLOAT_EQ(fromLost.calls[0].vertices[3].uv.x, 16.0f / 256);
    EXPECT_FLOAT_EQ(fromLost.calls[0].vertices[3].uv.y, 32.0f / 96);
    EXPECT_EQ(logLinesWith("cannot find page 2"), 1);
}

TEST_F(BitmapLabel, ArabicRunsRightToLeftWithoutJoining) {
    const auto font = engine::text::BitmapFont::load(kFont);
    ASSERT_TRUE(font);
    // Logical alef then lam: drawn lam first (leftmost), each in its own glyph.
    const auto mesh = engine::text::layoutBitmapText(*font, U"\u0627\u0644", {}, 0.5f);
    // The quads carry their characters, so the drawn order can be read from the layout directly.
    ASSERT_EQ(mesh.quads.size(), 2u);
    EXPECT_EQ(mesh.quads[0].character, U'\u0644');
    EXPECT_EQ(mesh.quads[1].character, U'\u0627');
    EXPECT_LT(mesh.quads[0].rect.minX(), mesh.quads[1].rect.minX());
}

TEST_F(BitmapLabel, MissingCharactersAreSkippedAndLoggedOnce) {
    auto label = Label::createWithBitmapFont(kFont, "A€A€");
    // The two missing characters take no width and draw nothing: two glyphs give 20 units and 8
    // vertices.
    EXPECT_EQ(label->getContentSize().width, 20);
    EXPECT_EQ(drawn(*label).calls.at(0).vertices.size(), 8u);
    label->setString("€€€");
    // Five uses over two texts leave a single log line, so the note of what was reported must
    // outlast one layout.
    EXPECT_EQ(logLinesWith("has no character U+20AC"), 1);
}

TEST_F(BitmapLabel, MissingPageDrawsNothingForItsGlyphsButKeepsTheirSpace) {
    auto label = Label::createWithBitmapFont("font/missing_page.fnt", "AB");
    // Metrics come from the font file, not the picture, so both glyphs still take 10 units
    // although one of them cannot be drawn.
    EXPECT_EQ(label->getContentSize().width, 20);
    const RecordingRenderer renderer = drawn(*label);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].vertices.size(), 4u);
    EXPECT_EQ(logLinesWith("not_there.png"), 1);
}

TEST_F(BitmapLabel, CharactersOnAPageTheFontDoesNotListAreLoggedOnce) {
    auto label = Label::createWithBitmapFont("font/unlisted_page.fnt", "AB");
    EXPECT_EQ(label->getContentSize().width, 20);
    EXPECT_EQ(drawn(*label).calls.at(0).vertices.size(), 4u);
    // Laying out the affected character again must not log a second time.
    label->setString("BB");
    EXPECT_EQ(logLinesWith("characters are on page 4, which the font does not list"), 1);
}

TEST_F(BitmapLabel, PageNotBesideTheFontIsFoundAsAResourceName) {
    auto label = Label::createWithBitmapFont("font/elsewhere.fnt", "A");
    const RecordingRenderer renderer = drawn(*label);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_NE(renderer.calls[0].texture, nullptr);
}

TEST_F(BitmapLabel, MissingFontLogsAndLeavesTheLabelEmpty) {
    auto label = Label::createWithBitmapFont("font/nope.fnt", "abc", 80);
    // The given width is kept, while the height is 0 because there are no lines.
    EXPECT_EQ(label->getContentSize(), Size(80, 0));
    EXPECT_EQ(label->getLineCount(), 0);
    EXPECT_TRUE(drawn(*label).calls.empty());
    EXPECT_FALSE(label->setBitmapFont("font/nope.fnt"));
    EXPECT_FALSE(Label::create()->setBitmapFont("font/nope.fnt")) << "even without text";
    EXPECT_TRUE(Label::create()->setBitmapFont(kFont));
    // Three attempts to load this name, one by creation and two by setBitmapFont, leave one log
    // line.
    EXPECT_EQ(logLinesWith("cannot load bitmap font \"font/nope.fnt\""), 1);
}

TEST_F(BitmapLabel, SwitchesBetweenBitmapAndSystemFonts) {
    auto label = Label::createWithBitmapFont(kFont, "Play");
    EXPECT_EQ(label->getFontKind(), Label::FontKind::Bitmap);
    // Setting a system font size is enough to leave the bitmap font, and the text is carried over.
    label->setSystemFontSize(30);
    EXPECT_EQ(label->getFontKind(), Label::FontKind::System);
    EXPECT_EQ(label->getString(), "Play");
    EXPECT_GT(label->getContentSize().height, 30);  // DejaVu's line at 30 units is taller
    EXPECT_NE(label->getRenderedTexture(), nullptr);

    EXPECT_TRUE(label->setBitmapFont(kFont));
    EXPECT_EQ(label->getFontKind(), Label::FontKind::Bitmap);
    EXPECT_EQ(label->getContentSize(), Size(40, 20));
    // The rendered texture belongs to system text alone, so going back to the bitmap font must
    // drop it. The size is again four glyphs of 10 units.
    EXPECT_EQ(label->getRenderedTexture(), nullptr);
}

}  // namespace
