#include "NoCoinsLayout.h"

#include <memory>

#include "NoCoinsLayoutLoader.h"
#include "engine/base/Log.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

RefPtr<NoCoinsLayout> NoCoinsLayout::getLayer() {
    return readLayoutRoot<NoCoinsLayout>(kClassName, kLayoutFile, kSource,
                                         std::make_unique<NoCoinsLayoutLoader>(), [] {
                                             auto empty = engine::makeRef<NoCoinsLayout>();
                                             empty->finishLoading();
                                             return empty;
                                         });
}

NoCoinsLayout::NoCoinsLayout() : members_(kSource, kLayoutFile) {}

void NoCoinsLayout::setContent(const std::string& text) {
    if (lbContent_)
        lbContent_->setString(text);
}

bool NoCoinsLayout::bindMember(engine::Ref* target, const std::string& name, engine::Node* node) {
    if (target != this)
        return false;
    if (name == "btnConfirm") {
        members_.bind(btnConfirm_, name, node, "push button");
    } else if (name == "btnCancel") {
        members_.bind(btnCancel_, name, node, "push button");
    } else if (name == "lbContent") {
        members_.bind(lbContent_, name, node, "label");
    } else {
        return false;
    }
    return true;
}

engine::ControlHandler NoCoinsLayout::resolveControlSelector(engine::Ref* target,
                                                             const std::string& name) {
    if (target != this || name != "onButtonClicked")
        return {};
    return [this](engine::Node* sender, engine::ControlEvent event) {
        onButtonClicked(sender, event);
    };
}

void NoCoinsLayout::onLayoutLoaded(engine::Node* node, engine::LayoutReader&) {
    if (node == this)
        finishLoading();
}

void NoCoinsLayout::finishLoading() {
    members_.reportMissing({"btnConfirm", "btnCancel", "lbContent"});
    localizeButton(btnConfirm_.get());
    localizeButton(btnCancel_.get());
    if (lbContent_) {
        // The height follows the text, so long questions wrap at the fixed width.
        lbContent_->setWidth(kContentWidth);
        lbContent_->setString(LocalizedString("no_coins_content", nullptr));
    }
}

void NoCoinsLayout::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    const int tag = sender ? sender->getTag() : engine::Node::kNoTag;
    int answer;
    if (tag == kConfirmTag) {
        answer = DialogDelegate::kConfirm;
    } else if (tag == kCancelTag) {
        answer = DialogDelegate::kCancel;
    } else {
        return;
    }
    AudioManager::getInstance()->playSound("sounds/button_click.wav");
    // The delegate may replace the scene or drop its last hold on this dialog; stay alive until
    // the dialog has removed itself.
    RefPtr<NoCoinsLayout> keepAlive(this);
    if (dialogDelegate_)
        dialogDelegate_->onDialogButtonClicked(answer);
    removeFromParent();
}
