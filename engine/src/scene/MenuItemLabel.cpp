/*
 * Menu item that shows a text label, takes its touch size from it and recolours it while disabled.
 * Size and colour follow the label, which stays the item's child.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<MenuItemLabel> MenuItemLabel::create(RefPtr<Label> label, Callback callback) {
    auto item = makeRef<MenuItemLabel>(std::move(callback));
    item->setLabel(std::move(label));
    return item;
}

MenuItemLabel::MenuItemLabel(Callback callback) : MenuItem(std::move(callback)) {}

void MenuItemLabel::setLabel(RefPtr<Label> label) {
    // Checked before the old label is touched, so a refused call changes nothing. Passing the
    // label already in use also ends here, since its parent is this item.
    if (label && label->getParent()) {
        logWarning(
            "menu item: a label that already has a parent cannot be shown; "
            "remove it from its parent first");
        return;
    }
    if (label_)
        removeChild(label_.get());
    label_ = std::move(label);
    if (!label_) {
        setContentSize({});
        return;
    }
    // The new label still has its own colour. Clearing the flag makes updateLook save that colour
    // before it applies the disabled one.
    showingDisabled_ = false;
    label_->setAnchorPoint({0, 0});
    label_->setPosition({0, 0});
    addChild(label_.get());
    fitToContent();
    updateLook();
}

void MenuItemLabel::setString(const std::string& text) {
    if (!label_)
        return;
    label_->setString(text);
    fitToContent();
}

void MenuItemLabel::setDisabledColor(Color3B color) {
    disabledColor_ = color;
    updateLook();
}

void MenuItemLabel::fitToContent() {
    if (label_)
        setContentSize(label_->getContentSize());
}

void MenuItemLabel::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    // The label can be changed directly, without setString, so the size is taken again before each
    // draw.
    fitToContent();
    MenuItem::visit(renderer, parentWorld);
}

void MenuItemLabel::updateLook() {
    if (!label_)
        return;
    // The label's own colour is kept aside while the item is disabled, so colours set on the
    // label while enabled survive a disable and enable.
    if (!isEnabled() && !showingDisabled_) {
        enabledColor_ = label_->getTextColor();
        showingDisabled_ = true;
    } else if (isEnabled() && showingDisabled_) {
        label_->setTextColor(enabledColor_);
        showingDisabled_ = false;
    }
    if (showingDisabled_)
        label_->setTextColor(disabledColor_);
}

}  // namespace engine
