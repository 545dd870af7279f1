#include "Game5/HelpLayer.h"

#include <memory>

#include "Game5/HelpLayerLoader.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

namespace {
const char* const kTitleFont = "font/font_white.fnt";
}  // namespace

RefPtr<HelpLayer> HelpLayer::getLayer() {
    return readLayoutRoot<HelpLayer>(kClassName, kLayoutFile, kSource,
                                     std::make_unique<HelpLayerLoader>(), [] {
                                         auto empty = engine::makeRef<HelpLayer>();
                                         empty->finishLoading();
                                         return empty;
                                     });
}

HelpLayer::HelpLayer() : members_(kSource, kLayoutFile) {}

bool HelpLayer::bindMember(engine::Ref* target, const std::string& name, engine::Node* node) {
    if (target != this)
        return false;
    if (name == "layerButtons") {
        members_.bind(layerButtons_, name, node, "layer");
    } else if (name == "image") {
        members_.bind(image_, name, node, "sprite");
    } else {
        return false;
    }
    return true;
}

engine::ControlHandler HelpLayer::resolveControlSelector(engine::Ref* target,
                                                         const std::string& name) {
    if (target != this || name != "onButtonClicked")
        return {};
    return [this](engine::Node* sender, engine::ControlEvent event) {
        onButtonClicked(sender, event);
    };
}

void HelpLayer::onLayoutLoaded(engine::Node* node, engine::LayoutReader&) {
    if (node == this)
        finishLoading();
}

void HelpLayer::finishLoading() {
    using engine::ControlState;
    members_.reportMissing({"layerButtons", "image"});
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
        image_->setTexture(engine::TextureCache::instance().load(kPicture));
}

void HelpLayer::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    AudioManager::getInstance()->playSound("sounds/button_click.wav");
    if (!sender || sender->getTag() != kCloseTag)
        return;
    RefPtr<HelpLayer> keepAlive(this);  // until removeFromParent has returned
    removeFromParent();
}
