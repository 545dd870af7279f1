#pragma once
// What a Label shows: its text laid out with a font of one kind, ready to draw. The label makes
// a new one whenever the text, the font or a layout setting changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/text/TextAlignment.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace engine::text {

// The label's layout settings, in design units.
struct TextSettings {
    float width = 0;  // 0: no wrapping
    bool breakAnywhere = false;
    TextAlignment alignment = TextAlignment::Natural;
    float lineHeight = 0;  // 0: the font's
};

class LabelContent {
  public:
    virtual ~LabelContent() = default;
    // Width: the set width, or the widest line; height: lines times the line height.
    virtual Size size() const = 0;
    virtual int lineCount() const = 0;
    virtual float lineHeight() const = 0;
    // `world` maps the label's content space; `color` already holds tint and opacity.
    virtual void draw(Renderer& renderer, const AffineTransform& world, Color4B color) = 0;
    virtual const Texture* texture() { return nullptr; }
};

// Nothing to show: no text, or a font that cannot be loaded.
std::unique_ptr<LabelContent> makeEmptyContent(const TextSettings& settings);
// Loads (or finds) the font; an unloadable one gives empty content, logged once.
std::unique_ptr<LabelContent> makeBitmapContent(const std::string& fntFile,
                                                std::u32string_view text,
                                                const TextSettings& settings);
std::unique_ptr<LabelContent> makeSystemContent(const std::string& fontName, float fontSize,
                                                std::u32string_view text,
                                                const TextSettings& settings);

// The content scale factor in use, never zero or negative.
float contentScale();

}  // namespace engine::text
