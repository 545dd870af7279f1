#include "screens/GameText.h"

#include "engine/resources/Language.h"

engine::RefPtr<engine::Label> makeGameText(const std::string& text, float arabicSize) {
    if (engine::device::language() == engine::Language::Arabic)
        return engine::Label::createWithSystemFont(text, "Arial", arabicSize);
    return engine::Label::createWithBitmapFont("font/font_white.fnt", text);
}
