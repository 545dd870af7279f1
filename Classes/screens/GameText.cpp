/*
 * Chooses between the white bitmap font and the system font, either when a label is made or later
 * by converting it in place.
 */
#include "screens/GameText.h"

#include "engine/resources/Language.h"

engine::RefPtr<engine::Label> makeGameText(const std::string& text, float arabicSize) {
    if (engine::device::language() == engine::Language::Arabic)
        return engine::Label::createWithSystemFont(text, "Arial", arabicSize);
    return engine::Label::createWithBitmapFont("font/font_white.fnt", text);
}

void drawSharp(engine::Label* label) {
    if (!label || label->getFontKind() != engine::Label::FontKind::Bitmap)
        return;
    // The bitmap font is 16 units high at scale 1.
    const float size = engine::Label::kDefaultFontSize * label->getScale();
    label->setSystemFontName("Arial");
    label->setSystemFontSize(size);
    // The size already includes the old scale: a label at scale 2 now has size 32, and keeping the
    // 2 would enlarge it twice.
    label->setScale(1);
}
