/*
 * Ties the dialog's layout to its members, writes its texts once the layout is read, and closes it
 * on an answer. The back key and the button share one path, onButtonClicked. A text given to
 * setContent has to come after loading, since onScreenLoaded writes a default into the same label.
 */
#include "AlertLayout.h"

#include <memory>

#include "engine/base/Log.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

const ScreenTable<AlertLayout>& AlertLayout::screenTable() {
    static const ScreenTable<AlertLayout> table{
        .members = {member("btnConfirm", &AlertLayout::btnConfirm_),
                    member("lbContent", &AlertLayout::lbContent_)},
        .selectors = {button("onButtonClicked", &AlertLayout::onButtonClicked)}};
    return table;
}

void AlertLayout::setContent(const std::string& text) {
    if (lbContent_)
        lbContent_->setString(text);
}

void AlertLayout::onScreenLoaded(engine::LayoutReader*) {
    localizeButton(btnConfirm_.get());
    if (lbContent_)
        lbContent_->setString(LocalizedString("no_coins_content", nullptr));
}

void AlertLayout::answerBack() {
    // onButtonClicked reads neither argument, so this works with btnConfirm_ unbound too.
    onButtonClicked(btnConfirm_.get(), engine::ControlEvent::TouchUpInside);
}

void AlertLayout::onButtonClicked(engine::Node*, engine::ControlEvent) {
    AudioManager::getInstance()->playSound("sounds/button_click.wav");
    RefPtr<AlertLayout> keepAlive(this);  // the delegate may drop the last hold on this dialog
    if (alertDialogDelegate_)
        alertDialogDelegate_->onAlertButtonClicked(0);
    removeFromParent();
}
