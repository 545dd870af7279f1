#pragma once
// Base of every timed action. The action manager steps each running action once per frame with
// the frame's time; an action that reports isDone() is stopped and dropped.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kNoTag = -1;

    ~Action() override = default;

    // Binds the action to `target` and resets its progress. The target is not owned here: the
    // manager keeps it alive while the action steps.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action ends or is removed.
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Node* target_ = nullptr;

  private:
    int tag_ = kNoTag;
};

}  // namespace engine
