/*
 * Compares the label's width at its current horizontal scale with the room given, and multiplies
 * both scales by one factor when it is too wide.
 */
#include "screens/LabelFit.h"

#include "engine/scene/Label.h"

void shrinkLabelToWidth(engine::Label* label, float width) {
    if (!label)
        return;
    const float natural = label->getContentSize().width;
    const float scale = label->getScaleX();
    if (natural <= 0 || width <= 0 || natural * scale <= width)
        return;
    // A 300-unit text at scale 0.8 takes 240; for a width of 180 the factor is 0.75 and the scale
    // becomes 0.6.
    const float factor = width / (natural * scale);
    label->setScaleX(scale * factor);
    label->setScaleY(label->getScaleY() * factor);
}
