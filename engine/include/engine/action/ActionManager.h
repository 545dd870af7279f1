#pragma once
// Runs the actions of all nodes. Actions of a node that is not in the running tree wait
// (paused) until it enters; leaving the tree removes them.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActions(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void removeAll();

    // Steps every unpaused action by dt, in the order they were added. Actions added during
    // the step begin with the next frame.
    void update(float dt);

  private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;  // not owned: a node removes its entries when it is destroyed
        bool paused;
        bool removed;
    };
    // Marks a live entry removed, forgets it in the maps, then stops its action.
    void retire(Entry& entry);
    // Drops removed entries from the list unless a step is walking it.
    void compact();

    // Every entry in the order added; removed ones stay until the list is compacted. Entries
    // do not move, so the maps can point at them.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Live entries of each node in the order added, and the live entry of each action: finding
    // a node's or an action's entries costs the same however many other nodes have actions.
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
    std::unordered_map<const Action*, Entry*> byAction_;
    std::size_t removedCount_ = 0;
    bool updating_ = false;
};

}  // namespace engine
