#pragma once
// A node that shows text, drawn either with a bitmap font (a .fnt file and its page pictures) or
// with a system font (TrueType files, shaped and rendered into one texture).
//
// Text is UTF-8. Lines break at '\n', and at the label's width when one is set: at spaces, between
// ideographs, at Thai word boundaries, or anywhere with setLineBreakWithoutSpace(true); a word
// wider than the line is cut where it must. Right-to-left text (Arabic) is laid out per line in
// visual order: words run right to left, numbers inside stay left to right. Only system-font
// labels join Arabic letters; bitmap fonts draw each character's own glyph.
//
// The content size follows the text: the width is the set width, or the widest line when none is
// set; the height is the number of lines times the line height. The anchor is the centre.
// Sizes are design units; the fonts' pixel metrics are divided by the content scale factor.
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/text/TextAlignment.h"

namespace engine {

class Texture;
namespace text {
class LabelContent;
}

class Label : public Node {
  public:
    enum class FontKind { Bitmap, System };

    // `fntFile` is a resource name ("font/font_white.fnt"). A font that cannot be loaded is
    // logged once and the label stays empty.
    static RefPtr<Label> createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                              float width = 0,
                                              TextAlignment alignment = TextAlignment::Natural);
    // `fontName` is a family of fonts/fonts.plist (or a font file's resource name); `fontSize`
    // is in design units and rendered at fontSize * content scale factor pixels.
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                              float fontSize, float width = 0,
                                              TextAlignment alignment = TextAlignment::Natural);
    // An empty system-font label in the default family (the first of fonts/fonts.plist) at
    // kDefaultFontSize.
    static RefPtr<Label> create() { return makeRef<Label>(); }

    static constexpr float kDefaultFontSize = 16;

    Label();
    ~Label() override;
    const char* kindName() const override { return "label"; }

    void setString(const std::string& utf8);
    const std::string& getString() const { return text_; }

    // Multiplied with the node colour (setColor), which tints the whole label.
    void setTextColor(Color3B color) { textColor_ = color; }
    Color3B getTextColor() const { return textColor_; }

    // Fixed width in design units; 0 lays out each line at its natural width.
    void setWidth(float width);
    float getWidth() const { return width_; }
    // With a width set: false (the default) breaks at spaces and word boundaries, true breaks
    // between any two characters.
    void setLineBreakWithoutSpace(bool anywhere);
    bool isLineBreakWithoutSpace() const { return breakAnywhere_; }
    // An explicit Left or Right holds for right-to-left text too; only Natural follows it.
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    // Distance between baselines in design units; 0 (the default) uses the font's own.
    void setLineHeight(float height);
    // The line height in use: the one set, or the font's (0 while there is no text to show).
    float getLineHeight() const;
    int getLineCount() const;

    // --- fonts; each call switches the label to that kind and lays it out again ---
    // False when the font cannot be loaded (logged once); the label then shows nothing.
    bool setBitmapFont(const std::string& fntFile);
    const std::string& getBitmapFontFile() const { return bitmapFont_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return systemFont_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return systemFontSize_; }
    FontKind getFontKind() const { return kind_; }

    // The rendered picture of a system-font label (white text with alpha; made on first use),
    // or null for bitmap labels and empty text. For tests and screenshots.
    const Texture* getRenderedTexture();

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

  private:
    void relayout();

    std::string text_;
    Color3B textColor_ = Color3B::White;
    float width_ = 0;
    bool breakAnywhere_ = false;
    TextAlignment alignment_ = TextAlignment::Natural;
    float lineHeight_ = 0;
    FontKind kind_ = FontKind::System;
    std::string bitmapFont_;
    std::string systemFont_;
    float systemFontSize_ = kDefaultFontSize;
    // The laid-out text of the current kind, with its font; rebuilt by relayout(). Null while
    // the label has never had text.
    std::unique_ptr<text::LabelContent> content_;
};

}  // namespace engine
