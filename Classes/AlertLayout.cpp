#include "AlertLayout.h"

#include <memory>

#include "AlertLayoutLoader.h"
#include "engine/base/Log.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

RefPtr<AlertLayout> AlertLayout::getLayer() {
    return readLayoutRoot<AlertLayout>(kClassName, kLayoutFile, kSource,
                                       std::make_unique<AlertLayoutLoader>(), [] {
                                           auto empty = engine::makeRef<AlertLayout>();
                                           empty->finishLoading();
                                           return empty;
                                       });
}

AlertLayout::AlertLayout() : members_(kSource, kLayoutFile) {}

void AlertLayout::setContent(const std::string& text) {
    if (lbContent_)
        lbContent_->setString(text);
}

bool AlertLayout::bindMember(engine::Ref* target, const std::string& name, engine::Node* node) {
    if (target != this)
        return false;
    if (name == "btnConfirm") {
        members_.bind(btnConfirm_, name, node, "push button");
    } else if (name == "lbContent") {
        members_.bind(lbContent_, name, node, "label");
    } else {
        return false;
    }
    return true;
}

engine::ControlHandler AlertLayout::resolveControlSelector(engine::Ref* target,
                                                           const std::string& name) {
    if (target != this || name != "onButtonClicked")
        return {};
    return [this](engine::Node* sender, engine::ControlEvent event) {
        onButtonClicked(sender, event);
    };
}

void AlertLayout::onLayoutLoaded(engine::Node* node, engine::LayoutReader&) {
    if (node == this)
        finishLoading();
}

void AlertLayout::finishLoading() {
    members_.reportMissing({"btnConfirm", "lbContent"});
    localizeButton(btnConfirm_.get());
    if (lbContent_)
        lbContent_->setString(LocalizedString("no_coins_content", nullptr));
}

void AlertLayout::onButtonClicked(engine::Node*, engine::ControlEvent) {
    AudioManager::getInstance()->playSound("sounds/button_click.wav");
    RefPtr<AlertLayout> keepAlive(this);  // the delegate may drop the last hold on this dialog
    if (alertDialogDelegate_)
        alertDialogDelegate_->onAlertButtonClicked(0);
    removeFromParent();
}
