#pragma once
// Registration of the node kinds that layout files can name. Each group of kinds lives in its
// own file and is registered once, explicitly (a static library drops self-registering objects).
namespace engine::layout_kinds {

void registerAll();

void registerCoreKinds();
// Sprites, labels, push buttons, menus and menu items.
void registerSceneKinds();

}  // namespace engine::layout_kinds
