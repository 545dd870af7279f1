#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAll();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    // One action object holds one target and one progress: a second start would take it away
    // from the first node halfway through.
    for (const auto& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            logWarning("runAction: the action is already running; run a clone() of it instead");
            return;
        }
    }
    RefPtr<Action> keep(action);
    action->startWithTarget(target);
    entries_.push_back({keep, target, paused, false});
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            e.removed = true;
            e.action->stop();
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
        }
    }
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            e.action->stop();
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag)
            return e.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto& e : entries_) {
        if (e.target == target)
            e.paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& e : entries_) {
        if (e.target == target)
            e.paused = false;
    }
}

void ActionManager::removeAll() {
    for (auto& e : entries_) {
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    if (!updating_)
        entries_.clear();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries appended while stepping wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused)
            continue;
        // The action and its node stay alive through the step, even when a callback inside it
        // removes the node from the tree or stops the action.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target(entries_[i].target);
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
