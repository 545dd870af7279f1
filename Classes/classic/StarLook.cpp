/*
 * Turns star colours and group sizes into picture names and tints, and adds a few node helpers; no
 * state is kept between calls.
 */
#include "classic/StarLook.h"

#include <array>

#include "classic/FormatText.h"
#include "engine/action/Actions.h"

namespace star_look {

using namespace engine;

std::string starFrame(int colour, bool marked) {
    return formatText(marked ? "syms/%ds.png" : "syms/%d.png", {colour});
}

const char* praiseFrame(int stars) {
    // Tested from the largest threshold down, so the first match is the highest praise earned.
    if (stars >= 11)
        return "text/Unbelievable.png";
    if (stars >= 9)
        return "text/Amazing.png";
    if (stars >= 5)
        return "text/Good.png";
    return nullptr;
}

Color4F burstColour(int colour) {
    static constexpr std::array<std::array<float, 3>, 5> kTints = {
        {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {160, 32, 240}}};
    if (colour < 0 || colour >= static_cast<int>(kTints.size()))
        return {1, 1, 1, 1};
    const auto& t = kTints[colour];
    // The table holds 0 .. 255 and the result 0 .. 1: purple's red of 160 becomes about 0.63.
    return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, 1.0f};
}

RefPtr<Action> blinkForever() {
    // Each 0.8 s round ends faded out, where the next one's fade-in begins.
    return RepeatForever::create(
        Sequence::create({FadeIn::create(0.25), Wait::create(0.3), FadeOut::create(0.25)}));
}

Vec2 positionIn(const Node* space, const Node* node) {
    // A node's position is in its parent's coordinates, so the conversion starts there; without a
    // parent the position is returned unconverted.
    const Node* parent = node->getParent();
    if (!parent)
        return node->getPosition();
    return parent->convertToSpaceOf(space, node->getPosition());
}

void setText(Label* label, const std::string& text) {
    if (label)
        label->setString(text);
}

}  // namespace star_look
