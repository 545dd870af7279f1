// System-font labels: font lists, fallbacks, sizes in pixels, Arabic runs and broken fonts.
// Fonts come from fonts-dejavu-core; each test makes its own resource root in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "CaseName.h"
#include "LabelTestSupport.h"
#include "TempDir.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "text/SystemFont.h"
#include "text/Utf8.h"

using engine::Label;
using engine::Texture;
using label_test::RecordingRenderer;
using label_test::saveForReview;
namespace fs = std::filesystem;

namespace {

const std::string kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// Each test starts with DejaVuSans.ttf in the fonts folder and no fonts.plist. A test that needs
// families adds its fonts and list before it makes a label.
class SystemLabel : public label_test::LabelFixture {
  protected:
    void SetUp() override {
        LabelFixture::SetUp();
        engine::Resources::instance().setRoots({root_.path().string()});
        // The font the game ships as its last resort.
        addFont("DejaVuSans.ttf", "DejaVuSans.ttf");
    }
    // Copies a DejaVu file into the root's fonts/ folder under `name`.
    void addFont(const std::string& dejavuFile, const std::string& name) {
        // An existing folder is accepted and an existing font is overwritten, so this can be
        // called repeatedly. Both calls throw on failure, so a machine without the DejaVu files
        // fails during set-up rather than at some later width check.
        fs::create_directories(root_.path() / "fonts");
        fs::copy_file(kDejaVuDir + dejavuFile, root_.path() / "fonts" / name,
                      fs::copy_options::overwrite_existing);
    }
    // `dictBody` goes between the dict tags unescaped, so it must be well-formed key and array
    // pairs.
    void writeFontList(const std::string& dictBody) {
        root_.write("fonts/fonts.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                        dictBody + "</dict></plist>\n");
    }
    testing_support::TempDir root_;
};

// Alpha of a texture, rows from the top.
struct Alpha {
    // A null texture leaves the size at zero. Check the size before relying on find(), since an
    // empty `part` matches at (0, 0) straight away.
    int width = 0, height = 0;
    std::vector<std::uint8_t> a;
    explicit Alpha(const Texture* t) {
        if (!t)
            return;
        width = t->pixelWidth();
        height = t->pixelHeight();
        // Pixels take four bytes with alpha last, so starting at 3 and stepping by 4 leaves the
        // colour out of every comparison.
        for (std::size_t i = 3; i < t->pixels().size(); i += 4)
            a.push_back(t->pixels()[i]);
    }
    // Row-major and without a bounds check: in a texture 10 wide, (3, 2) is index 23.
    std::uint8_t at(int x, int y) const { return a[static_cast<std::size_t>(y * width + x)]; }
    // Where `part` appears pixel for pixel, searching left to right.
    std::optional<std::pair<int, int>> find(const Alpha& part) const {
        // The limits keep `part` wholly inside: a 20-wide part in a 50-wide texture is tried at x
        // 0 to 30. A part that is larger in either direction is never tried and gives nullopt.
        // When the heights are equal only y = 0 is tried, so the result is the leftmost match.
        for (int y = 0; y + part.height <= height; ++y) {
            for (int x = 0; x + part.width <= width; ++x) {
                bool same = true;
                for (int py = 0; py < part.height && same; ++py) {
                    for (int px = 0; px < part.width && same; ++px) {
                        same = at(x + px, y + py) == part.at(px, py);
                    }
                }
                if (same)
                    return std::make_pair(x, y);
            }
        }
        return std::nullopt;
    }
    // Counts the columns in [fromX, toX) that hold a pixel with alpha above zero; the break makes
    // a column count once however much ink it has.
    int inkColumns(int fromX, int toX) const {
        int n = 0;
        for (int x = fromX; x < toX; ++x) {
            for (int y = 0; y < height; ++y) {
                if (at(x, y) > 0) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
};

TEST_F(SystemLabel, WithoutAFontListFallsBackToDejaVuOnce) {
    auto first = Label::createWithSystemFont("Hello", "Arial", 20);
    auto second = Label::createWithSystemFont("World", "Other", 20);
    EXPECT_NE(first->getRenderedTexture(), nullptr);
    EXPECT_NE(second->getRenderedTexture(), nullptr);
    EXPECT_GT(first->getContentSize().width, 0);
    // Two different family names both end at the fallback font, yet one line is expected: the
    // notice is not repeated for each family or label.
    EXPECT_EQ(logLinesWith("DejaVuSans.ttf"), 1);
}

TEST_F(SystemLabel, RendersAtSizeTimesContentScale) {
    engine::Runtime::instance().setContentScaleFactor(1);
    auto atOne = Label::createWithSystemFont("Hello", "", 20);
    engine::Runtime::instance().setContentScaleFactor(2);
    auto atTwo = Label::createWithSystemFont("Hello", "", 20);
    // Both textures are fetched while the factor is 2, so the first label must keep the pixel size
    // it was made with. Doubling is checked with a few pixels of slack because glyph sizes are
    // rounded to whole pixels.
    const Texture* one = atOne->getRenderedTexture();
    const Texture* two = atTwo->getRenderedTexture();
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(two->pixelHeight(), 2 * one->pixelHeight(), 2);
    EXPECT_NEAR(two->pixelWidth(), 2 * one->pixelWidth(), 3);
    // The same design size either way.
    EXPECT_NEAR(atTwo->getContentSize().width, atOne->getContentSize().width, 1.5);
    EXPECT_NEAR(atTwo->getContentSize().height, atOne->getContentSize().height, 1);
    // The design height is the texture height divided by the factor, with no further rounding: 48
    // pixels would give 24 units.
    EXPECT_FLOAT_EQ(atTwo->getContentSize().height, two->pixelHeight() / 2.0f);
}

TEST_F(SystemLabel, FixedWidthWrapsAndHeightCountsTheLines) {
    auto label = Label::createWithSystemFont("hello world hello world", "", 20, 80);
    ASSERT_GE(label->getLineCount(), 2);
    // With a fixed width the label reports the box, 80, and not its widest line. The height is the
    // line count times the line height.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 80);
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    static_cast<float>(label->getLineCount()) * label->getLineHeight());
    const int lines = label->getLineCount();
    label->setString("hello");
    EXPECT_EQ(label->getLineCount(), 1);
    label->setString("helloworldhelloworld");
    EXPECT_GE(label->getLineCount(), 2) << "a word wider than the line is cut";
    EXPECT_GT(lines, 1);
}

TEST_F(SystemLabel, DrawsOneTintedQuad) {
    auto label = Label::createWithSystemFont("Hi", "", 20);
    label->setTextColor({255, 0, 0});
    label->setOpacity(100);
    RecordingRenderer renderer;
    label->draw(renderer, engine::AffineTransform::identity(), label->getDisplayedOpacity());
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].texture, label->getRenderedTexture());
    // Two characters still give four vertices, because the whole text is one texture on one quad.
    // Text colour and opacity travel in the vertex colour, with red left at 255 and not multiplied
    // by the alpha.
    EXPECT_EQ(renderer.calls[0].vertices.size(), 4u);
    EXPECT_EQ(renderer.calls[0].vertices[0].color, (engine::Color4B{255, 0, 0, 100}));
}

// "العدد 123" (the number 123): the digits keep their order and sit left of the Arabic word.
TEST_F(SystemLabel, NumberInsideArabicStaysLeftToRight) {
    auto sentence = Label::createWithSystemFont("العدد 123", "", 24);
    auto digits = Label::createWithSystemFont("123", "", 24);
    // The counter-check: had the digits been mirrored along with the Arabic, this picture would be
    // the one found.
    auto reversed = Label::createWithSystemFont("321", "", 24);
    const Alpha whole(sentence->getRenderedTexture());
    saveForReview(sentence->getRenderedTexture(), "arabic_number.png");
    const Alpha number(digits->getRenderedTexture());
    const Alpha wrong(reversed->getRenderedTexture());
    ASSERT_GT(whole.width, number.width);
    // Equal heights mean the search can only slide sideways, so a match gives a plain column
    // position.
    ASSERT_EQ(whole.height, number.height);

    const auto at = whole.find(number);
    ASSERT_TRUE(at.has_value()) << "\"123\" is not drawn as such";
    EXPECT_EQ(at->first, 0) << "the number is the leftmost run";
    EXPECT_FALSE(whole.find(wrong).has_value()) << "the digits are reversed";
    // The Arabic word is drawn to the right of the number.
    EXPECT_GT(whole.inkColumns(number.width, whole.width), number.width / 2);
}

TEST_F(SystemLabel, ArabicLettersJoin) {
    // The same letters with zero-width non-joiners between them take their separate forms.
    auto joined = Label::createWithSystemFont("العدد", "", 24);
    // U+200C stops neighbouring letters from connecting, so this has the same letters in the same
    // order but unjoined shapes.
    auto apart = Label::createWithSystemFont("ا\u200cل\u200cع\u200cد\u200cد", "", 24);
    const Alpha a(joined->getRenderedTexture());
    const Alpha b(apart->getRenderedTexture());
    // Without this, a missing joined texture would count as different from the other one and the
    // test would pass.
    ASSERT_GT(a.width, 0);
    EXPECT_TRUE(a.width != b.width || a.a != b.a);
}

TEST_F(SystemLabel, RightToLeftTextAlignsRightOnlyWhenNatural) {
    auto label = Label::createWithSystemFont("العدد", "", 20, 200);
    const Alpha natural(label->getRenderedTexture());
    // This works because the texture spans the whole 200-unit box; cropped to its ink, it would
    // have ink in both halves.
    EXPECT_EQ(natural.inkColumns(0, natural.width / 2), 0);
    label->setAlignment(engine::TextAlignment::Left);
    const Alpha left(label->getRenderedTexture());
    EXPECT_EQ(left.inkColumns(left.width / 2, left.width), 0);
}

TEST_F(SystemLabel, FamiliesComeFromTheFontList) {
    addFont("DejaVuSansMono.ttf", "mono.ttf");
    addFont("DejaVuSans.ttf", "sans.ttf");
    writeFontList(
        "<key>Mono</key><array><string>mono.ttf</string></array>"
        "<key>Sans</key><array><string>sans.ttf</string></array>");
    const float mono = Label::createWithSystemFont("iiii", "Mono", 20)->getContentSize().width;
    const float sans = Label::createWithSystemFont("iiii", "Sans", 20)->getContentSize().width;
    const float unknown =
        Label::createWithSystemFont("iiii", "Helvetica", 20)->getContentSize().width;
    EXPECT_GT(mono, sans) << "monospaced i is wider";
    // "Mono" sorts before "Sans", so the unknown name must come out as wide as the monospaced
    // text.
    EXPECT_FLOAT_EQ(unknown, mono) << "an unknown family uses the first family by name";
    EXPECT_EQ(logLinesWith("\"Helvetica\" is not in"), 1);
}

TEST_F(SystemLabel, EachCharacterIsDrawnByTheFirstFaceThatHasIt) {
    addFont("DejaVuSerif.ttf", "serif.ttf");  // no Arabic letters
    addFont("DejaVuSans.ttf", "sans.ttf");
    writeFontList(
        "<key>Mixed</key><array><string>serif.ttf</string><string>sans.ttf</string></array>");
    const auto font = engine::text::SystemFont::open("Mixed", 20);
    ASSERT_TRUE(font);
    // DejaVuSans.ttf from the set-up lies in the same folder but is not counted: the faces are the
    // files listed for the family, in list order, serif 0 and sans 1.
    ASSERT_EQ(font->faceCount(), 2u);
    using engine::text::FaceRun;
    using Pieces = std::vector<FaceRun>;
    // A run is begin, end (exclusive) and face index, counted in code points. In the mixed string
    // below, five letters, a space, two digits and a space make 0 to 9, and "ok" is 9 to 11.
    EXPECT_EQ(font->faceRuns(U"Hello, world"), (Pieces{{0, 12, 0}}));
    EXPECT_EQ(font->faceRuns(engine::text::decodeUtf8("العدد")), (Pieces{{0, 5, 1}}));
    // The space and digits stay with the Arabic word's face, though the serif face has them too;
    // the Latin word goes back to the serif face.
    EXPECT_EQ(font->faceRuns(engine::text::decodeUtf8("العدد 12 ok")),
              (Pieces{{0, 9, 1}, {9, 11, 0}}));
    EXPECT_EQ(font->faceRuns(U"\u4e2d"), (Pieces{{0, 1, 0}})) << "nobody has it: the main face";
    auto label = Label::createWithSystemFont("Score العدد", "Mixed", 20);
    EXPECT_NE(label->getRenderedTexture(), nullptr);
}

struct BrokenFontCase {
    const char* what;
    const char* file;     // named in the font list
    const char* content;  // written to fonts/<file>, or null for none
    const char* logged;   // part of the expected log line
};

class SystemLabelBrokenFont : public SystemLabel,
                              public testing::WithParamInterface<BrokenFontCase> {};

// The working DejaVuSans.ttf is in the folder too, so an empty label shows that a listed family
// whose file fails does not fall back to it.
TEST_P(SystemLabelBrokenFont, LogsAndStaysEmpty) {
    const BrokenFontCase& c = GetParam();
    // With null content no file is written, so the list names a font that does not exist.
    if (c.content)
        root_.write(std::string("fonts/") + c.file, c.content);
    writeFontList(std::string("<key>Broken</key><array><string>") + c.file + "</string></array>");
    auto label = Label::createWithSystemFont("Hello", "Broken", 20, 0);
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(label->getRenderedTexture(), nullptr);
    RecordingRenderer renderer;
    label->draw(renderer, engine::AffineTransform::identity(), 255);
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(logLinesWith(c.logged), 1) << c.what;
    // New text makes the label lay itself out again; the failed font must not be reported a second
    // time.
    label->setString("Again");
    EXPECT_EQ(logLinesWith(c.logged), 1) << "logged once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemLabelBrokenFont,
                         testing::Values(BrokenFontCase{"missing file", "missing.ttf", nullptr,
                                                        "cannot find font file \"missing.ttf\""},
                                         BrokenFontCase{"not a font", "garbage.ttf",
                                                        "this is not a font",
                                                        "cannot open font file"}),
                         testing_support::NameFromWhat());

}  // namespace
