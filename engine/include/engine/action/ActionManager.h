#pragma once
// Runs the actions of all nodes. Actions of a node that is not in the running tree wait
// (paused) until it enters; leaving the tree removes them.
#include <cstddef>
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
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace engine
