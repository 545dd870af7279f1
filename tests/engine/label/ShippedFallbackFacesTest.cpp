// Thai and Korean texts with the shipped "Arial" family (DejaVu Sans, Noto Sans Thai, a Noto
// Sans CJK subset): the Thai and CJK faces lack "!", ":", digits and (CJK) the space, so those
// characters must be drawn by another face. Every character is checked against the face that
// draws it, and the pictures are searched for each face's missing-glyph box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LabelTestSupport.h"
#include "engine/scene/Label.h"
#include "text/SystemFont.h"
#include "text/SystemText.h"
#include "text/Utf8.h"

using engine::text::AlphaCanvas;
using engine::text::decodeUtf8;
using engine::text::SystemFont;

namespace {

constexpr int kPixelSize = 40;  // 20 units at content scale 2, as the labels below

class ShippedFallbackFaces : public label_test::LabelFixture {
  protected:
    void SetUp() override {
        LabelFixture::SetUp();
        engine::Resources::instance().setRoots({PROJECT_RESOURCES_DIR});
        font_ = SystemFont::open("Arial", kPixelSize);
        ASSERT_TRUE(font_);
        ASSERT_EQ(font_->faceCount(), 3u) << "the family lists three faces";
    }

    // "U+0021 '!' drawn by NotoSansThai-Regular.ttf" for each character whose face lacks it,
    // as placed by the renderer for a label `width` units wide (0: no wrapping).
    std::vector<std::string> charactersWithoutGlyph(const std::string& utf8, float width) const {
        const std::u32string text = decodeUtf8(utf8);
        engine::text::TextSettings settings;
        settings.width = width;
        const auto laidOut = engine::text::layoutSystemText(*font_, text, settings, 2);
        std::vector<std::string> missing;
        for (const auto& piece : engine::text::placeSystemText(*font_, text, laidOut)) {
            for (std::size_t i = piece.begin; i < piece.end; ++i) {
                const char32_t c = text[i];
                if (engine::text::isDefaultIgnorable(c) || font_->hasGlyph(piece.face, c))
                    continue;
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                missing.push_back(std::string(code) + " '" + engine::text::encodeUtf8({&c, 1}) +
                                  "' drawn by " + font_->facePath(piece.face));
            }
        }
        return missing;
    }

    // The ink of `face`'s missing-glyph box, cropped to its ink.
    AlphaCanvas missingGlyphBox(std::size_t face) const {
        const std::u32string nobodyHasIt = U"\U0010FFFD";
        for (std::size_t f = 0; f < font_->faceCount(); ++f)
            EXPECT_FALSE(font_->hasGlyph(f, nobodyHasIt[0]));
        AlphaCanvas box(kPixelSize * 2, kPixelSize * 2);
        font_->render(face, nobodyHasIt, false, engine::text::Script::Common, box, 0, 0);
        return crop(box);
    }

    std::shared_ptr<SystemFont> font_;

  private:
    static AlphaCanvas crop(const AlphaCanvas& c) {
        int top = c.height, bottom = -1, left = c.width, right = -1;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (c.at(x, y) == 0)
                    continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        AlphaCanvas out(right - left + 1, bottom - top + 1);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x)
                out.alpha[static_cast<std::size_t>(y * out.width + x)] = c.at(left + x, top + y);
        }
        return out;
    }
};

AlphaCanvas alphaOf(const engine::Texture* texture) {
    AlphaCanvas canvas(texture->pixelWidth(), texture->pixelHeight());
    for (std::size_t i = 0; i < canvas.alpha.size(); ++i)
        canvas.alpha[i] = texture->pixels()[i * 4 + 3];
    return canvas;
}

// Whether `part` appears in `whole` pixel for pixel.
bool contains(const AlphaCanvas& whole, const AlphaCanvas& part) {
    if (part.width <= 0 || part.height <= 0)
        return false;
    for (int y = 0; y + part.height <= whole.height; ++y) {
        for (int x = 0; x + part.width <= whole.width; ++x) {
            bool same = true;
            for (int py = 0; py < part.height && same; ++py) {
                for (int px = 0; px < part.width && same; ++px)
                    same = whole.at(x + px, y + py) == part.at(px, py);
            }
            if (same)
                return true;
        }
    }
    return false;
}

// The texts of a shipped language file, "%d" filled in with a number.
std::vector<std::string> textsOfLanguage(const std::string& language) {
    std::ifstream in(std::string(PROJECT_RESOURCES_DIR) + "/share/Localized_" + language +
                     "/LocalizedStr.strings");
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find("= \"");
        const std::size_t close = line.rfind("\";");
        if (line.rfind("\"", 0) != 0 || open == std::string::npos || close == std::string::npos ||
            close < open + 3)
            continue;
        std::string text = line.substr(open + 3, close - open - 3);
        for (std::size_t at; (at = text.find("\\n")) != std::string::npos;)
            text.replace(at, 2, "\n");
        for (std::size_t at; (at = text.find("%d")) != std::string::npos;)
            text.replace(at, 2, "1250");
        texts.push_back(text);
    }
    return texts;
}

struct FallbackCase {
    const char* name;
    const char* text;
    std::size_t mainFace;  // the face of the script, which lacks the shared characters
};

class ShippedFallbackPicture : public ShippedFallbackFaces,
                               public testing::WithParamInterface<FallbackCase> {};

TEST_P(ShippedFallbackPicture, ShowsNoMissingGlyphBox) {
    const FallbackCase& c = GetParam();
    EXPECT_EQ(charactersWithoutGlyph(c.text, 0), std::vector<std::string>{});

    auto label = engine::Label::createWithSystemFont(c.text, "Arial", 20);
    const engine::Texture* picture = label->getRenderedTexture();
    ASSERT_NE(picture, nullptr);
    label_test::saveForReview(picture, std::string("fallback_") + c.name + ".png");
    const AlphaCanvas drawn = alphaOf(picture);

    // The whole first line drawn by the script's face alone, as before runs were split: its
    // boxes show that the search below finds them.
    const std::u32string text = decodeUtf8(c.text);
    const std::u32string firstLine = text.substr(0, text.find(U'\n'));
    AlphaCanvas oneFace(drawn.width * 2, drawn.height);
    font_->render(c.mainFace, firstLine, false, engine::text::Script::Common, oneFace, 0, 0);
    label_test::saveAlphaForReview(oneFace.width, oneFace.height, oneFace.alpha,
                                   std::string("fallback_") + c.name + "_one_face.png");
    ASSERT_TRUE(contains(oneFace, missingGlyphBox(c.mainFace)));

    for (std::size_t face = 0; face < font_->faceCount(); ++face) {
        EXPECT_FALSE(contains(drawn, missingGlyphBox(face)))
            << "a missing-glyph box of " << font_->facePath(face) << " in fallback_" << c.name
            << ".png";
    }
}

TEST_P(ShippedFallbackPicture, LinesAreTallEnoughForEveryFaceTheyUse) {
    const std::u32string text = decodeUtf8(GetParam().text);
    const auto laidOut = engine::text::layoutSystemText(*font_, text, {}, 2);
    const int pictureHeight =
        static_cast<int>(
            std::ceil(static_cast<float>(laidOut.layout.lines.size()) * laidOut.lineHeightPixels)) +
        laidOut.overflowTop + laidOut.overflowBottom;
    std::vector<bool> used(font_->faceCount(), false);
    for (const auto& piece : engine::text::placeSystemText(*font_, text, laidOut)) {
        used[piece.face] = true;
        // The face's whole box, from its top to its lowest descender, lies inside the picture.
        const int top = piece.baseline - font_->ascent(piece.face);
        EXPECT_GE(top, 0) << font_->facePath(piece.face);
        EXPECT_LE(top + font_->height(piece.face), pictureHeight) << font_->facePath(piece.face);
        EXPECT_GE(laidOut.lineHeightPixels, static_cast<float>(font_->lineSkip(piece.face)))
            << font_->facePath(piece.face);
    }
    EXPECT_TRUE(used[0] && used[GetParam().mainFace]) << "the text needs both faces";
}

// Texts of the game's Thai and Korean files ("no_coins_content", "game_hint") with numbers.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShippedFallbackPicture,
    testing::Values(FallbackCase{"th", "เหรียญไม่พอ!\nคุณมี 1250 เหรียญ", 1},
                    FallbackCase{"ko", "코인이 부족합니다!\n보유 코인: 1250", 2},
                    FallbackCase{"ko_hint", "별 5개: 125점", 2}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(ShippedFallbackFaces, EveryThaiAndKoreanTextHasAGlyphForEachCharacter) {
    for (const char* language : {"th", "ko"}) {
        const std::vector<std::string> texts = textsOfLanguage(language);
        ASSERT_GT(texts.size(), 40u) << language;
        for (const std::string& text : texts) {
            // Unwrapped, and wrapped to a dialog's width so that lines start and end mid-text.
            for (float width : {0.0f, 150.0f}) {
                EXPECT_EQ(charactersWithoutGlyph(text, width), std::vector<std::string>{})
                    << language << ": " << text;
            }
        }
    }
}

}  // namespace
