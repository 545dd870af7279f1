#pragma once
// Texts differ in length from language to language; a label that must stay inside its button
// or the screen shrinks to the room it has instead of running over.
namespace engine {
class Label;
}

// Scales `label` down uniformly, from the scale the layout gave it, until its text is at most
// `width` units wide in its parent's space; a text that fits keeps the layout's scale. Nothing
// for null.
void shrinkLabelToWidth(engine::Label* label, float width);
