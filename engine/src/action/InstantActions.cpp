#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(Callback fn) {
    return makeRef<CallFunc>(std::move(fn));
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    if (!fn)
        return makeRef<CallFunc>(Callback{});
    return makeRef<CallFunc>([fn = std::move(fn)](Node*) { fn(); });
}

void CallFunc::perform() {
    if (!fn_)
        return;
    // Called through a copy, so the callable survives even if the callback releases this action.
    Callback fn = fn_;
    fn(target_);
}

void Show::perform() {
    target_->setVisible(true);
}

void Hide::perform() {
    target_->setVisible(false);
}

void RemoveSelf::perform() {
    target_->removeFromParent();
}

}  // namespace engine
