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
    if (byAction_.contains(action)) {
        logWarning("runAction: the action is already running; run a clone() of it instead");
        return;
    }
    RefPtr<Action> keep(action);
    action->startWithTarget(target);
    entries_.push_back(std::make_unique<Entry>(Entry{keep, target, paused, false}));
    Entry* entry = entries_.back().get();
    byTarget_[target].push_back(entry);
    byAction_[action] = entry;
}

void ActionManager::retire(Entry& entry) {
    entry.removed = true;
    ++removedCount_;
    byAction_.erase(entry.action.get());
    if (auto it = byTarget_.find(entry.target); it != byTarget_.end()) {
        std::erase(it->second, &entry);
        if (it->second.empty())
            byTarget_.erase(it);
    }
    // The entry keeps the action alive while it stops, even when stopping removes more.
    RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::compact() {
    if (updating_ || removedCount_ == 0)
        return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    removedCount_ = 0;
}

void ActionManager::removeAction(Action* action) {
    if (auto it = byAction_.find(action); it != byAction_.end())
        retire(*it->second);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end())
        return;
    const std::vector<Entry*> live = std::move(it->second);
    byTarget_.erase(it);
    for (Entry* e : live) {
        if (!e->removed)
            retire(*e);
    }
    // Removed entries are dropped once they are as many as the live ones, so that removing
    // the actions of many nodes one by one stays linear.
    if (removedCount_ * 2 > entries_.size())
        compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target))
        removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end())
        return nullptr;
    for (const Entry* e : it->second) {
        if (e->action->getTag() == tag)
            return e->action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : it->second.size();
}

void ActionManager::pauseTarget(const Node* target) {
    if (auto it = byTarget_.find(target); it != byTarget_.end()) {
        for (Entry* e : it->second)
            e->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (auto it = byTarget_.find(target); it != byTarget_.end()) {
        for (Entry* e : it->second)
            e->paused = false;
    }
}

void ActionManager::removeAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->removed)
            retire(*entries_[i]);
    }
    compact();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries appended while stepping wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.removed || entry.paused)
            continue;
        // The action and its node stay alive through the step, even when a callback inside it
        // removes the node from the tree or stops the action.
        RefPtr<Action> action = entry.action;
        RefPtr<Node> target(entry.target);
        action->step(dt);
        if (!entry.removed && action->isDone())
            retire(entry);
    }
    updating_ = false;
    compact();
}

}  // namespace engine
