/*
 * A label keeps its text, font choice and layout settings, and relayout() turns them into a
 * LabelContent object that measures and draws. Setters store their value and rebuild the content
 * at once, so size and line count are up to date when they return. Text with nothing left to show
 * gets an EmptyContent, which spares the font code an empty string.
 */
#include "engine/scene/Label.h"

#include "engine/runtime/Runtime.h"
#include "text/BitmapFont.h"
#include "text/LabelContent.h"
#include "text/Utf8.h"

namespace engine {
namespace text {
namespace {

// Keeps a positive width and the set line height, but has no lines and zero height, so an empty
// label takes up no vertical space.
class EmptyContent : public LabelContent {
  public:
    explicit EmptyContent(const TextSettings& settings)
        : size_(settings.width > 0 ? settings.width : 0, 0), lineHeight_(settings.lineHeight) {}
    Size size() const override { return size_; }
    int lineCount() const override { return 0; }
    float lineHeight() const override { return lineHeight_; }
    void draw(Renderer&, const AffineTransform&, Color4B) override {}

  private:
    Size size_;
    float lineHeight_;
};

// Tabs become spaces; other control characters (carriage returns included) are dropped so that
// no font is asked for them.
std::u32string labelText(const std::string& utf8) {
    // Filtering works on decoded characters, not bytes, because the range 0x80 to 0x9F also occurs
    // as bytes inside ordinary UTF-8 characters. "a\tb\r\n" comes out as "a b\n".
    std::u32string decoded = decodeUtf8(utf8);
    std::u32string out;
    out.reserve(decoded.size());
    for (char32_t c : decoded) {
        if (c == U'\t') {
            out.push_back(U' ');
        } else if (c == U'\n' || (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0))) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<LabelContent> makeEmptyContent(const TextSettings& settings) {
    return std::make_unique<EmptyContent>(settings);
}

// A factor of zero or less is replaced by 1, so callers can divide by the result.
float contentScale() {
    const float scale = Runtime::instance().getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

}  // namespace text

RefPtr<Label> Label::createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                          float width, TextAlignment alignment) {
    RefPtr<Label> label = makeRef<Label>();
    // The fields are set directly so that the layout is built once, not once per setter.
    label->kind_ = FontKind::Bitmap;
    label->bitmapFont_ = fntFile;
    label->text_ = text;
    label->width_ = width;
    label->alignment_ = alignment;
    label->relayout();
    return label;
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                          float fontSize, float width, TextAlignment alignment) {
    RefPtr<Label> label = makeRef<Label>();
    label->kind_ = FontKind::System;
    label->systemFont_ = fontName;
    label->systemFontSize_ = fontSize;
    label->text_ = text;
    label->width_ = width;
    label->alignment_ = alignment;
    label->relayout();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

void Label::setString(const std::string& utf8) {
    // Unchanged text skips the costly rebuild, but only if content exists already.
    if (utf8 == text_ && content_)
        return;
    text_ = utf8;
    relayout();
}

void Label::setWidth(float width) {
    // Negative widths and NaN become 0, since neither compares greater than zero.
    width_ = width > 0 ? width : 0;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool anywhere) {
    breakAnywhere_ = anywhere;
    relayout();
}

void Label::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

void Label::setLineHeight(float height) {
    lineHeight_ = height > 0 ? height : 0;
    relayout();
}

// The height the content reports comes first; the stored setting is the fallback when that is not
// positive.
float Label::getLineHeight() const {
    if (content_ && content_->lineHeight() > 0)
        return content_->lineHeight();
    return lineHeight_;
}

int Label::getLineCount() const {
    return content_ ? content_->lineCount() : 0;
}

// The label switches to the bitmap font even when the result is false, so a caller that wants the
// old font back must set it again.
bool Label::setBitmapFont(const std::string& fntFile) {
    kind_ = FontKind::Bitmap;
    bitmapFont_ = fntFile;
    relayout();
    // Cached after the first load, so asking again costs a lookup.
    return text::BitmapFont::load(fntFile) != nullptr;
}

void Label::setSystemFontName(const std::string& fontName) {
    kind_ = FontKind::System;
    systemFont_ = fontName;
    relayout();
}

// Also switches a bitmap label to the system font. A size that is not positive falls back to the
// default.
void Label::setSystemFontSize(float size) {
    kind_ = FontKind::System;
    systemFontSize_ = size > 0 ? size : kDefaultFontSize;
    relayout();
}

const Texture* Label::getRenderedTexture() {
    return content_ ? content_->texture() : nullptr;
}

// Rebuilds everything from the stored fields. The emptiness test uses the filtered text, so a
// string of nothing but carriage returns counts as empty, while a lone newline does not. The
// makers must return an object, because its size is read straight away.
void Label::relayout() {
    const text::TextSettings settings{width_, breakAnywhere_, alignment_, lineHeight_};
    const std::u32string text = text::labelText(text_);
    if (text.empty()) {
        content_ = text::makeEmptyContent(settings);
    } else if (kind_ == FontKind::Bitmap) {
        content_ = text::makeBitmapContent(bitmapFont_, text, settings);
    } else {
        content_ = text::makeSystemContent(systemFont_, systemFontSize_, text, settings);
    }
    // The node size follows the text, so anchor and layout code see the new extent.
    setContentSize(content_->size());
}

void Label::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (!content_)
        return;
    const Color3B tint = getColor();
    // Multiplies text colour and node tint per channel, with 255 as neutral: 200 tinted by 128
    // gives 25600 / 255 = 100. The product is an int, so it does not overflow before the division.
    const Color4B color{static_cast<std::uint8_t>(textColor_.r * tint.r / 255),
                        static_cast<std::uint8_t>(textColor_.g * tint.g / 255),
                        static_cast<std::uint8_t>(textColor_.b * tint.b / 255), opacity};
    content_->draw(renderer, world, color);
}

}  // namespace engine
