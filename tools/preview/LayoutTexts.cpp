#include "LayoutTexts.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/PushButton.h"
#include "services/LocalizedString.h"

namespace preview {
namespace {

using engine::ControlState;

int localizeButton(engine::PushButton& button, const TextLookup& lookup) {
    int replaced = 0;
    // Normal first: a state without a title of its own then shows the replaced normal one.
    for (ControlState state :
         {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled}) {
        if (std::optional<std::string> text = lookup(button.getTitleForState(state))) {
            button.setTitleForState(*text, state);
            ++replaced;
        }
    }
    return replaced;
}

}  // namespace

TextLookup gameTexts() {
    return [](const std::string& key) -> std::optional<std::string> {
        if (key.empty())
            return std::nullopt;
        // LocalizedString answers a key it does not know with the key itself.
        std::string text = LocalizedString(key.c_str(), nullptr);
        if (text == key)
            return std::nullopt;
        return text;
    };
}

int localizeTree(engine::Node& root, const TextLookup& lookup) {
    int replaced = 0;
    engine::Node* ownTitle = nullptr;
    if (auto* button = dynamic_cast<engine::PushButton*>(&root)) {
        replaced += localizeButton(*button, lookup);
        ownTitle = button->getTitleLabel();  // the button restyles it; its text is the title
    } else if (auto* label = dynamic_cast<engine::Label*>(&root)) {
        if (std::optional<std::string> text = lookup(label->getString())) {
            label->setString(*text);
            ++replaced;
        }
    }
    for (const auto& child : root.getChildren()) {
        if (child.get() != ownTitle)
            replaced += localizeTree(*child, lookup);
    }
    return replaced;
}

}  // namespace preview
