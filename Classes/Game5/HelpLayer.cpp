#include "Game5/HelpLayer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

namespace {
const char* const kTitleFont = "font/font_white.fnt";

// Puts `page` on `image`, fitted into the image's size before the change (the room the layout
// gave it) with its proportions kept; an image that had no size takes the page's own.
void showPage(engine::Sprite& image, RefPtr<engine::Texture> page) {
    const engine::Size box = image.getContentSize();
    image.setTexture(std::move(page));
    const engine::Size drawn = image.getContentSize();
    if (box.width <= 0 || box.height <= 0 || drawn.width <= 0 || drawn.height <= 0)
        return;
    const float fit = std::min(box.width / drawn.width, box.height / drawn.height);
    image.setContentSize({drawn.width * fit, drawn.height * fit});
}
}  // namespace

const ScreenTable<HelpLayer>& HelpLayer::screenTable() {
    static const ScreenTable<HelpLayer> table{
        .members = {member("layerButtons", &HelpLayer::layerButtons_),
                    member("image", &HelpLayer::image_)},
        .selectors = {button("onButtonClicked", &HelpLayer::onButtonClicked)}};
    return table;
}

void HelpLayer::onScreenLoaded(engine::LayoutReader*) {
    using engine::ControlState;
    if (layerButtons_) {
        for (const auto& child : layerButtons_->getChildren()) {
            auto* button = dynamic_cast<engine::PushButton*>(child.get());
            if (!button)
                continue;
            for (ControlState state : {ControlState::Normal, ControlState::Highlighted}) {
                button->setTitleColorForState(engine::Color3B::White, state);
                button->setTitleBitmapFontForState(kTitleFont, state);
            }
            const std::string key = button->getTitleForState(ControlState::Normal);
            button->setTitleForState(LocalizedString(key.c_str(), nullptr), ControlState::Normal);
            button->setTitleLabelAnchor({0.5f, 0.4f});
        }
    }
    if (image_)
        showPage(*image_, engine::TextureCache::instance().load(kPicture));
}

void HelpLayer::onExit() {
    BaseLayer::onExit();
    const engine::Texture* page = image_ ? image_->getTexture() : nullptr;
    if (!page)
        return;
    engine::TextureCache& cache = engine::TextureCache::instance();
    const std::string path = engine::Resources::instance().fullPathFor(kPicture);
    const bool cached = cache.find(path).get() == page;
    // Held by the cache and this image alone. While anyone else shows it (a second help dialog,
    // a sprite of the screen), forgetting it would free nothing and make the next dialog read a
    // second copy; the last one to close lets it go.
    constexpr std::int32_t kCacheAndImage = 2;
    if (cached && page->referenceCount() == kCacheAndImage)
        cache.remove(path);
}

void HelpLayer::answerBack() {
    onButtonClicked(layerButtons_ ? layerButtons_->getChildByTag(kCloseTag) : nullptr,
                    engine::ControlEvent::TouchUpInside);
}

void HelpLayer::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    AudioManager::getInstance()->playSound("sounds/button_click.wav");
    if (!sender || sender->getTag() != kCloseTag)
        return;
    // The parent may hold the last reference, and removal would then destroy this object while its
    // own method is still running.
    RefPtr<HelpLayer> keepAlive(this);  // until removeFromParent has returned
    removeFromParent();
}
