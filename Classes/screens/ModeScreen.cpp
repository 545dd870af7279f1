/*
 * Cross-casts a node to ModeScreen, which needs Node's complete polymorphic type.
 */
#include "screens/ModeScreen.h"

#include "engine/scene/Node.h"

ModeScreen* ModeScreen::of(engine::Node* node) {
    return dynamic_cast<ModeScreen*>(node);
}
