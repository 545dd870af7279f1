#include "screens/BaseLayer.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Runtime.h"
#include "screens/ModeScreen.h"

namespace {

// The last dialog in drawing order below `node` that is shown, or `top` when there is none.
BaseLayer* topDialogBelow(engine::Node* node, BaseLayer* top) {
    if (!node->isVisible())
        return top;
    const auto& children = node->sortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        top = topDialogBelow(children[i].get(), top);
    if (auto* dialog = dynamic_cast<BaseLayer*>(node))
        top = dialog;
    for (; i < children.size(); ++i)
        top = topDialogBelow(children[i].get(), top);
    return top;
}

bool isOverModeScreen(const engine::Node* node) {
    for (engine::Node* n = node->getParent(); n; n = n->getParent()) {
        if (ModeScreen::of(n))
            return true;
    }
    return false;
}

}  // namespace

BaseLayer::BaseLayer() {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](engine::Touch&) { return true; };
    // The dispatcher holds the listeners; they are served only while this layer is in the running
    // scene and go away when the layer is destroyed.
    engine::Runtime::instance().events().addTouchListener(listener.get(), this);
    keys_ = engine::KeyListener::create();
    keys_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Runtime::instance().events().addKeyListener(keys_.get(), this);
}

BaseLayer::~BaseLayer() = default;

bool BaseLayer::answersBack() {
    engine::Scene* scene = engine::Runtime::instance().getRunningScene();
    return isRunning() && scene && isOverModeScreen(this) && topDialogBelow(scene, nullptr) == this;
}

void BaseLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || backQueued_ || !answersBack())
        return;
    // Every dialog's listener hears the same key, topmost first. Answering later in this frame
    // (the actions run after the input) keeps the tree unchanged while the others ask which
    // dialog is on top, so only this one answers.
    backQueued_ = true;
    runAction(engine::CallFunc::create([this] {
        backQueued_ = false;
        answerBack();
    }));
}
