/*
 * Menu item with up to three pictures, for the normal, selected and disabled states. All are
 * children of the item, and updateLook makes exactly one of them visible, or none if no picture
 * fits the state. The setters go through replaceImage, which keeps slots and children in step.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> selected,
                                              RefPtr<Node> disabled, Callback callback) {
    auto item = makeRef<MenuItemSprite>(std::move(callback));
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    return item;
}

MenuItemSprite::MenuItemSprite(Callback callback) : MenuItem(std::move(callback)) {}

void MenuItemSprite::setNormalImage(RefPtr<Node> image) {
    replaceImage(normalImage_, std::move(image));
    // Only the normal picture decides the size. One of 100 by 40 puts every picture at (50, 20);
    // without one the size is zero.
    setContentSize(normalImage_ ? normalImage_->getContentSize() : Size{});
    // Every picture sits at the item's centre, which moved with the size.
    for (Node* picture : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (picture)
            picture->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    }
}

void MenuItemSprite::setSelectedImage(RefPtr<Node> image) {
    replaceImage(selectedImage_, std::move(image));
}

void MenuItemSprite::setDisabledImage(RefPtr<Node> image) {
    replaceImage(disabledImage_, std::move(image));
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, RefPtr<Node> image) {
    if (slot == image)
        return;
    // The slot is changed before held() is asked, so the old picture counts as held only if
    // another slot still uses it.
    RefPtr<Node> old = std::exchange(slot, std::move(image));
    // One node may serve several states; it stays a child while any slot holds it.
    auto held = [&](const Node* n) {
        return n == normalImage_.get() || n == selectedImage_.get() || n == disabledImage_.get();
    };
    if (old && old->getParent() == this && !held(old.get()))
        removeChild(old.get());
    if (slot && slot->getParent() != this) {
        if (slot->getParent()) {
            logWarning(
                "menu item: a picture that already has a parent cannot be shown; "
                "remove it from its parent first");
            // The slot is emptied so that it never points to a node drawn elsewhere, whose
            // visibility updateLook would otherwise change.
            slot.reset();
        } else {
            slot->setAnchorPoint({0.5f, 0.5f});
            slot->setPosition({getContentSize().width / 2, getContentSize().height / 2});
            addChild(slot.get());
        }
    }
    updateLook();
}

// Disabled wins over selected, and a state without a picture of its own shows the normal one.
void MenuItemSprite::updateLook() {
    Node* shown = normalImage_.get();
    if (!isEnabled() && disabledImage_) {
        shown = disabledImage_.get();
    } else if (isEnabled() && isSelected() && selectedImage_) {
        shown = selectedImage_.get();
    }
    // Hide all first, then show one: where a node fills two slots, hiding the others afterwards
    // would hide the shown one too.
    for (Node* picture : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (picture)
            picture->setVisible(false);
    }
    if (shown)
        shown->setVisible(true);
}

}  // namespace engine
