/*
 * Turns touches into selected items and callbacks. A menu tracks at most one item: touchBegan
 * picks the topmost item under the finger and claims the touch, touchMoved switches its selected
 * look as the finger leaves and returns, and touchEnded activates it only if the finger lifts
 * inside. Cancelling, disabling or leaving the tree drops the tracked item without activating it.
 * The listener is registered in onEnter and removed in onExit, so a menu outside the running tree
 * gets no touches.
 */
#include "engine/scene/Menu.h"

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Shown on screen: the node and every ancestor visible.
bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

}  // namespace

// --- MenuItem ---

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    return makeRef<MenuItem>(std::move(callback));
}

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    updateLook();
}

void MenuItem::selected() {
    selected_ = true;
    updateLook();
}

void MenuItem::unselected() {
    selected_ = false;
    updateLook();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The callback may replace itself or remove this item from the tree.
    Callback callback = callback_;
    RefPtr<MenuItem> keep(this);
    callback(this);
}

// --- Menu ---

RefPtr<Menu> Menu::create() {
    return makeRef<Menu>();
}

RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
    auto menu = makeRef<Menu>();
    for (const auto& item : items)
        menu->addItem(item);
    return menu;
}

Menu::Menu() : listener_(TouchListener::create()) {
    listener_->setSwallowTouches(true);
    // The listener lives no longer than this menu's registration: onExit and the node's
    // destructor remove it from the dispatcher.
    listener_->onBegan = [this](Touch& t) { return touchBegan(t); };
    listener_->onMoved = [this](Touch& t) { touchMoved(t); };
    listener_->onEnded = [this](Touch& t) { touchEnded(t); };
    listener_->onCancelled = [this](Touch& t) { touchCancelled(t); };
}

void Menu::addItem(const RefPtr<MenuItem>& item, int z) {
    if (item)
        addChild(item.get(), z);
}

void Menu::addItem(const RefPtr<MenuItem>& item, int z, int tag) {
    if (item)
        addChild(item.get(), z, tag);
}

MenuItem* Menu::getItemByTag(int tag) const {
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->getTag() == tag)
            return item;
    }
    return nullptr;
}

void Menu::setEnabled(bool enabled) {
    // Disabling in the middle of a touch also gives up the tracked item, so lifting the finger
    // afterwards activates nothing.
    enabled_ = enabled;
    if (!enabled)
        releaseTrackedItem();
}

void Menu::onEnter() {
    Layer::onEnter();
    Runtime::instance().events().addTouchListener(listener_.get(), this);
}

void Menu::onExit() {
    // Must happen on the way out: no end or cancel arrives once the listener is gone, and a
    // tracked item left behind would make touchBegan refuse every touch after the menu enters
    // again.
    releaseTrackedItem();
    Runtime::instance().events().removeListener(listener_.get());
    Layer::onExit();
}

bool Menu::isShown() const {
    return isShownWithAncestors(this);
}

// The bounding box is in the space of the item's parent, so the touch is converted to this menu's
// space and an item that has moved to another parent is rejected.
bool Menu::containsTouch(MenuItem* item, Vec2 world) const {
    if (item->getParent() != this || !item->isVisible() || !item->isEnabled())
        return false;
    // A label's text may have changed since the last frame; without this the test would use the
    // old size.
    item->fitToContent();
    return item->getBoundingBox().containsPoint(convertToNodeSpace(world));
}

MenuItem* Menu::itemAt(Vec2 world) {
    const auto& children = sortedChildren();
    // Topmost first: the last drawn child wins where items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && containsTouch(item, world))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    // One touch at a time; a second finger falls through to the listeners below.
    if (tracked_ || !enabled_ || !isShown())
        return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item)
        return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (!tracked_)
        return;
    const bool inside = containsTouch(tracked_.get(), touch.getLocation());
    if (inside && !tracked_->isSelected())
        tracked_->selected();
    if (!inside && tracked_->isSelected())
        tracked_->unselected();
}

void Menu::touchEnded(Touch& touch) {
    if (!tracked_)
        return;
    // Taken out of tracked_ before the callback runs, so a callback that disables or removes this
    // menu finds nothing to release. The local reference keeps the item alive until the end of the
    // method.
    RefPtr<MenuItem> item = std::move(tracked_);
    tracked_.reset();
    const bool inside = enabled_ && isShown() && containsTouch(item.get(), touch.getLocation());
    // Comes after the hit test and before activation, so the callback sees an item that is no
    // longer selected.
    item->unselected();
    // Last: the callback may remove this menu.
    if (inside)
        item->activate();
}

void Menu::touchCancelled(Touch&) {
    releaseTrackedItem();
}

void Menu::releaseTrackedItem() {
    if (!tracked_)
        return;
    RefPtr<MenuItem> item = std::move(tracked_);
    tracked_.reset();
    item->unselected();
}

}  // namespace engine
