#include "NoCoinsLayout.h"

#include <memory>

#include "engine/base/Log.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

const ScreenTable<NoCoinsLayout>& NoCoinsLayout::screenTable() {
    static const ScreenTable<NoCoinsLayout> table{
        .members = {member("btnConfirm", &NoCoinsLayout::btnConfirm_),
                    member("btnCancel", &NoCoinsLayout::btnCancel_),
                    member("lbContent", &NoCoinsLayout::lbContent_)},
        .selectors = {button("onButtonClicked", &NoCoinsLayout::onButtonClicked)}};
    return table;
}

void NoCoinsLayout::setContent(const std::string& text) {
    if (lbContent_)
        lbContent_->setString(text);
}

void NoCoinsLayout::onScreenLoaded(engine::LayoutReader*) {
    localizeButton(btnConfirm_.get());
    localizeButton(btnCancel_.get());
    if (lbContent_) {
        // The height follows the text, so long questions wrap at the fixed width.
        lbContent_->setWidth(kContentWidth);
        lbContent_->setString(LocalizedString("no_coins_content", nullptr));
    }
}

void NoCoinsLayout::answerBack() {
    onButtonClicked(btnCancel_.get(), engine::ControlEvent::TouchUpInside);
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
