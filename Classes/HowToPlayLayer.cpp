/*
 * Shows a mode's rules page once and remembers that it did. showOnFirstEntry checks the page's
 * stored flag, builds the layer from its layout, has setPage write and size the text, and puts the
 * layer over the caller's screen. The flags live in KeyValueStore, so they outlast the layer. A
 * tap on the close button and the Back key both end in onButtonClicked, which takes the layer off
 * its parent.
 */
#include "HowToPlayLayer.h"

#include "engine/scene/PushButton.h"
#include "engine/storage/KeyValueStore.h"
#include "screens/GameText.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

namespace {

constexpr float kLargestBodySize = 14;  // system-font sizes in design units
constexpr float kSmallestBodySize = 9;

// These strings are keys of stored data: renaming one makes its page count as never shown again.
const char* flagKey(HowToPlayLayer::Page page) {
    return page == HowToPlayLayer::Page::Classic ? "howToClassicShown" : "g1010_howToShown";
}

const char* bodyKey(HowToPlayLayer::Page page) {
    return page == HowToPlayLayer::Page::Classic ? "howto_classic" : "howto_block";
}

}  // namespace

const ScreenTable<HowToPlayLayer>& HowToPlayLayer::screenTable() {
    static const ScreenTable<HowToPlayLayer> table{
        .members = {member("layerButtons", &HowToPlayLayer::layerButtons_),
                    member("lbTitle", &HowToPlayLayer::lbTitle_),
                    member("lbBody", &HowToPlayLayer::lbBody_)},
        .selectors = {button("onButtonClicked", &HowToPlayLayer::onButtonClicked)}};
    return table;
}

bool HowToPlayLayer::wasShown(Page page) {
    return engine::KeyValueStore::instance().getBool(flagKey(page), false);
}

void HowToPlayLayer::setShown(Page page, bool shown) {
    engine::KeyValueStore::instance().setBool(flagKey(page), shown);
}

bool HowToPlayLayer::showOnFirstEntry(engine::Node* screen, Page page) {
    // A null screen leaves before the flag is written, so the page is still due next time.
    if (!screen || wasShown(page))
        return false;
    RefPtr<HowToPlayLayer> layer = getLayer();
    layer->setPage(page);
    screen->addChild(layer, kZOrder);
    // Written on opening, not on closing: a page left open when the app ends counts as shown.
    setShown(page, true);
    return true;
}

void HowToPlayLayer::onScreenLoaded(engine::LayoutReader*) {
    if (layerButtons_) {
        for (const auto& child : layerButtons_->getChildren())
            localizeButton(dynamic_cast<engine::PushButton*>(child.get()));
    }
    if (lbTitle_) {
        localizeLabel(lbTitle_.get());
        // Sharp at any screen size; the system font also joins Arabic letters.
        drawSharp(lbTitle_.get());
    }
}

void HowToPlayLayer::setPage(Page page) {
    if (!lbBody_)
        return;
    // The width comes first because the height measured below depends on where the lines wrap.
    lbBody_->setWidth(kBodyWidth);
    lbBody_->setString(LocalizedString(bodyKey(page), nullptr));
    // The longest languages get a smaller size instead of running past the page.
    for (float size = kLargestBodySize; size >= kSmallestBodySize; size -= 0.5f) {
        // Tries 14, 13.5, 13 and so on, eleven sizes at most, and stops at the first height of 276
        // or less. Half steps are exact in a float, so 9 itself is tried; a text too tall even
        // then keeps size 9.
        lbBody_->setSystemFontSize(size);
        if (lbBody_->getContentSize().height <= kBodyMaxHeight)
            break;
    }
}

void HowToPlayLayer::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    AudioManager::getInstance()->playSound("sounds/button_click.wav");
    if (!sender || sender->getTag() != kCloseTag)
        return;
    RefPtr<HowToPlayLayer> keepAlive(this);  // until removeFromParent has returned
    removeFromParent();
}

// Takes the same path as a tap, click sound included.
void HowToPlayLayer::answerBack() {
    onButtonClicked(layerButtons_ ? layerButtons_->getChildByTag(kCloseTag) : nullptr,
                    engine::ControlEvent::TouchUpInside);
}
