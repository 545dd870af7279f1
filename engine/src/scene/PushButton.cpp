/*
 * Draws a button from one label and at most one background sprite, and turns touches into control
 * events. Each control state may hold its own title, colour, font and background, and a gap is
 * filled from the Normal state. Setters store a value and then call applyState, which resolves the
 * look of the current state, pushes it into the label and background, and ends in layout. A press
 * is owned through tracking_: touchBegan sets it, and the later touch handlers do nothing without
 * it. Those handlers change the button's state first and send the event last.
 */
#include "engine/scene/PushButton.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

RefPtr<PushButton> PushButton::create() {
    return makeRef<PushButton>();
}

RefPtr<PushButton> PushButton::create(const std::string& title) {
    auto button = makeRef<PushButton>();
    button->setTitleForState(title, ControlState::Normal);
    return button;
}

PushButton::PushButton()
    : titleLabel_(Label::createWithSystemFont("", "", Label::kDefaultFontSize)),
      listener_(TouchListener::create()) {
    setAnchorPoint({0.5f, 0.5f});
    addChild(titleLabel_.get(), 1);
    listener_->setSwallowTouches(true);
    // The listener is registered only while the button is in the running tree (onEnter to
    // onExit, and the node's destructor removes it too); the dispatcher skips listeners removed
    // meanwhile, so `this` is alive at every call.
    listener_->onBegan = [this](Touch& t) { return touchBegan(t); };
    listener_->onMoved = [this](Touch& t) { touchMoved(t); };
    listener_->onEnded = [this](Touch& t) { touchEnded(t); };
    listener_->onCancelled = [this](Touch& t) { touchCancelled(t); };
    // No look is set yet, so this gives an empty white title at the default font size and a first
    // content size.
    applyState();
}

// --- per-state look ---

void PushButton::setTitleForState(const std::string& title, ControlState state) {
    look(state).title = title;
    applyState();
}

// Only a title that was never set falls back to Normal. One set to an empty string counts as set,
// so that state can show no text at all.
std::string PushButton::getTitleForState(ControlState state) const {
    if (look(state).title)
        return *look(state).title;
    return look(ControlState::Normal).title.value_or(std::string{});
}

void PushButton::setTitleColorForState(Color3B color, ControlState state) {
    look(state).titleColor = color;
    applyState();
}

Color3B PushButton::getTitleColorForState(ControlState state) const {
    if (look(state).titleColor)
        return *look(state).titleColor;
    return look(ControlState::Normal).titleColor.value_or(Color3B::White);
}

void PushButton::setTitleBitmapFontForState(const std::string& fntName, ControlState state) {
    if (fntName.empty()) {
        logWarning("push button: an empty bitmap font name is ignored");
        return;
    }
    // A non-empty bitmapFont is what marks the font as a bitmap one, so the size is unused and
    // stays 0. A state holds one font: this replaces a system size set earlier, and the other way
    // round.
    look(state).font = TitleFont{fntName, 0};
    applyState();
}

void PushButton::setTitleSystemFontSizeForState(float size, ControlState state) {
    // Written as a negated comparison so that NaN is replaced as well as zero and negative sizes.
    if (!(size > 0)) {
        logWarning("push button: a system font size must be above 0; using the default size");
        size = Label::kDefaultFontSize;
    }
    look(state).font = TitleFont{{}, size};
    applyState();
}

// The fallback takes the Normal font as a whole, so a bitmap name and a system size are never
// mixed from two states.
PushButton::TitleFont PushButton::fontForState(ControlState state) const {
    if (look(state).font)
        return *look(state).font;
    return look(ControlState::Normal).font.value_or(TitleFont{{}, Label::kDefaultFontSize});
}

std::string PushButton::getTitleBitmapFontForState(ControlState state) const {
    return fontForState(state).bitmapFont;
}

float PushButton::getTitleSystemFontSizeForState(ControlState state) const {
    return fontForState(state).systemFontSize;
}

void PushButton::setTitleSystemFontName(const std::string& fontName) {
    systemFontName_ = fontName;
    applyState();
}

// An empty name clears the state's background, which then falls back to Normal. A name missing
// from the frame catalog still makes a sprite, an empty one, so that state shows no picture and
// does not fall back.
void PushButton::setBackgroundFrameForState(const std::string& frameName, ControlState state) {
    setBackgroundSpriteForState(
        frameName.empty() ? nullptr : Sprite::createWithFrameName(frameName), state);
}

void PushButton::setBackgroundSpriteForState(RefPtr<Sprite> sprite, ControlState state) {
    // The sprite on show has this button as its parent, so it is let through: the same sprite may
    // serve several states.
    if (sprite && sprite->getParent() && sprite != shownBackground_) {
        logWarning(
            "push button: a background that already has a parent cannot be shown; "
            "remove it from its parent first");
        return;
    }
    look(state).background = std::move(sprite);
    applyState();
}

Sprite* PushButton::getBackgroundSpriteForState(ControlState state) const {
    if (look(state).background)
        return look(state).background.get();
    return look(ControlState::Normal).background.get();
}

void PushButton::setTitleLabelAnchor(Vec2 anchor) {
    titleAnchor_ = anchor;
    layout();
}

// --- size ---

void PushButton::setPreferredSize(Size size) {
    preferredSize_ = size;
    layout();
}

// Routed to the preferred size because layout computes the content size anew each time and would
// overwrite a size set directly on the node.
void PushButton::setContentSize(Size size) {
    setPreferredSize(size);
}

// Negative margins count as 0. Margins matter only while layout derives the size from the title.
void PushButton::setMargins(float horizontal, float vertical) {
    marginX_ = std::max(0.0f, horizontal);
    marginY_ = std::max(0.0f, vertical);
    layout();
}

// --- state ---

void PushButton::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!enabled) {
        // A held touch ends here without an event; its release is ignored.
        tracking_ = false;
        // Set directly, not through setHighlighted, so the look is applied once, below, with both
        // flags already final.
        highlighted_ = false;
    }
    applyState();
}

void PushButton::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    applyState();
}

// Disabled wins over highlighted. A highlight set while disabled is kept in highlighted_ and shows
// once the button is enabled again.
ControlState PushButton::getState() const {
    if (!enabled_)
        return ControlState::Disabled;
    return highlighted_ ? ControlState::Highlighted : ControlState::Normal;
}

void PushButton::applyState() {
    const ControlState state = getState();
    // The font first: switching the label's kind may restyle it.
    applyTitleFont(fontForState(state));
    titleLabel_->setString(getTitleForState(state));
    titleLabel_->setTextColor(getTitleColorForState(state));
    showBackground(getBackgroundSpriteForState(state));
    layout();
}

void PushButton::applyTitleFont(const TitleFont& font) {
    // Compared with the label's own settings, which code may also change through
    // getTitleLabel(); each Label font call lays the text out again, so skip the same font.
    Label& label = *titleLabel_;
    if (!font.bitmapFont.empty()) {
        if (label.getFontKind() != Label::FontKind::Bitmap ||
            label.getBitmapFontFile() != font.bitmapFont) {
            label.setBitmapFont(font.bitmapFont);
        }
        return;
    }
    if (label.getFontKind() != Label::FontKind::System ||
        label.getSystemFontName() != systemFontName_) {
        label.setSystemFontName(systemFontName_);
    }
    if (label.getSystemFontSize() != font.systemFontSize) {
        label.setSystemFontSize(font.systemFontSize);
    }
}

// States that share a background return early here, so the child list is left alone. The anchor is
// forced to the middle because layout positions the sprite by its centre.
void PushButton::showBackground(Sprite* background) {
    if (shownBackground_ == background)
        return;
    if (shownBackground_)
        removeChild(shownBackground_.get(), false);
    shownBackground_ = background;
    if (background) {
        background->setAnchorPoint({0.5f, 0.5f});
        addChild(background, -1);
    }
}

// Both preferred dimensions must be above 0 to be used; 200 x 0 is ignored as a whole. Otherwise
// the larger of background and padded title wins per axis: a title of 80 x 20 with margins 10 and
// 5 needs 100 x 30, so with a background of 90 x 40 the button becomes 100 x 40. The background is
// centred but not resized.
void PushButton::layout() {
    Size size = preferredSize_;
    if (size.width <= 0 || size.height <= 0) {
        const Size title = titleLabel_->getContentSize();
        const Size back = shownBackground_ ? shownBackground_->getContentSize() : Size{};
        size = {std::max(back.width, title.width + 2 * marginX_),
                std::max(back.height, title.height + 2 * marginY_)};
    }
    // The base class call is needed: this class's own setContentSize leads back into layout and
    // would recurse without end.
    Node::setContentSize(size);
    const Vec2 centre{size.width / 2, size.height / 2};
    titleLabel_->setAnchorPoint(titleAnchor_);
    titleLabel_->setPosition(centre);
    if (shownBackground_)
        shownBackground_->setPosition(centre);
}

// --- callbacks and touches ---

void PushButton::setCallbackForEvent(ControlEvent event, Callback callback) {
    if (callback) {
        callbacks_[event] = std::move(callback);
    } else {
        callbacks_.erase(event);
    }
}

void PushButton::send(ControlEvent event) {
    auto it = callbacks_.find(event);
    if (it == callbacks_.end())
        return;
    // The callback may replace itself or remove this button from the tree.
    Callback callback = it->second;
    // Held until the callback returns, since removal from the tree may drop the last other
    // reference.
    RefPtr<PushButton> keep(this);
    callback(this, event);
}

void PushButton::onEnter() {
    Node::onEnter();
    Runtime::instance().events().addTouchListener(listener_.get(), this);
}

// Leaving the tree drops a held press without sending TouchCancel, and clears the highlight so the
// button comes back in its normal look.
void PushButton::onExit() {
    tracking_ = false;
    setHighlighted(false);
    Runtime::instance().events().removeListener(listener_.get());
    Node::onExit();
}

bool PushButton::isShown() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// The bounding box is in the parent's space, so the point is converted there and not into the
// button's own space. Without a parent the world point is used as it is.
bool PushButton::containsWorldPoint(Vec2 world) const {
    const Vec2 local = getParent() ? getParent()->convertToNodeSpace(world) : world;
    return getBoundingBox().containsPoint(local);
}

bool PushButton::touchBegan(Touch& touch) {
    // One touch at a time; a second finger falls through to the listeners below.
    if (tracking_ || !enabled_ || !isShown() || !containsWorldPoint(touch.getLocation())) {
        return false;
    }
    tracking_ = true;
    setHighlighted(true);
    // The callback may disable the button, which clears tracking_. The touch is still claimed, and
    // its later events are then ignored.
    send(ControlEvent::TouchDown);
    return true;
}

void PushButton::touchMoved(Touch& touch) {
    if (!tracking_)
        return;
    const bool inside = containsWorldPoint(touch.getLocation());
    // highlighted_ doubles as the memory of whether the finger was inside, so an event goes out
    // only on a crossing: inside, outside, outside, inside sends one TouchDragExit and one
    // TouchDragEnter.
    if (inside == highlighted_)
        return;
    setHighlighted(inside);
    send(inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
}

void PushButton::touchEnded(Touch& touch) {
    if (!tracking_)
        return;
    tracking_ = false;
    // Worked out before the highlight is cleared, because that lays the button out again and the
    // Normal look may have another size. A button hidden during the press reports TouchUpOutside.
    const bool inside = isShown() && containsWorldPoint(touch.getLocation());
    setHighlighted(false);
    send(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void PushButton::touchCancelled(Touch&) {
    if (!tracking_)
        return;
    tracking_ = false;
    setHighlighted(false);
    send(ControlEvent::TouchCancel);
}

}  // namespace engine
