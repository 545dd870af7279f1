/*
 * Builds sprite menu items from names, either sprite frames or image files. Each name becomes a
 * sprite, or null when the name is empty, and goes to the image setters of the sprite item, which
 * handle layout and choice of picture.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

RefPtr<Node> spriteForFrame(const std::string& frameName) {
    // An empty name means no picture: the null result clears the slot, and a cleared selected or
    // disabled slot falls back to the normal picture.
    if (frameName.empty())
        return nullptr;
    return Sprite::createWithFrameName(frameName);
}

RefPtr<Node> spriteForFile(const std::string& file) {
    if (file.empty())
        return nullptr;
    return Sprite::create(file);
}

}  // namespace

RefPtr<MenuItemImage> MenuItemImage::createWithFrameNames(const std::string& normal,
                                                          const std::string& selected,
                                                          const std::string& disabled,
                                                          Callback callback) {
    auto item = makeRef<MenuItemImage>(std::move(callback));
    item->setNormalFrameName(normal);
    item->setSelectedFrameName(selected);
    item->setDisabledFrameName(disabled);
    return item;
}

RefPtr<MenuItemImage> MenuItemImage::createWithFiles(const std::string& normal,
                                                     const std::string& selected,
                                                     const std::string& disabled,
                                                     Callback callback) {
    auto item = makeRef<MenuItemImage>(std::move(callback));
    // The normal picture goes first because it sets the item's size, by which the later pictures
    // are centred.
    item->setNormalImage(spriteForFile(normal));
    item->setSelectedImage(spriteForFile(selected));
    item->setDisabledImage(spriteForFile(disabled));
    return item;
}

MenuItemImage::MenuItemImage(Callback callback) : MenuItemSprite(std::move(callback)) {}

// Can be called at any time; the old sprite is replaced and the look refreshed for the current
// state.
void MenuItemImage::setNormalFrameName(const std::string& frameName) {
    setNormalImage(spriteForFrame(frameName));
}

void MenuItemImage::setSelectedFrameName(const std::string& frameName) {
    setSelectedImage(spriteForFrame(frameName));
}

void MenuItemImage::setDisabledFrameName(const std::string& frameName) {
    setDisabledImage(spriteForFrame(frameName));
}

}  // namespace engine
