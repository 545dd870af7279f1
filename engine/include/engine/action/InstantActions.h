#pragma once
// Zero-length actions: they act on their first step, and inside a sequence in the same step as
// the end of the action before them.
#include <functional>

#include "engine/action/TimedAction.h"

namespace engine {

// Calls back with the node. The node stays alive until the callback returns, even when the
// callback removes it from the tree and the tree held the last reference.
class CallFunc : public InstantAction {
  public:
    using Callback = std::function<void(Node*)>;
    static RefPtr<CallFunc> create(Callback fn);
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(Callback fn) : fn_(std::move(fn)) {}
    RefPtr<TimedAction> clone() const override { return create(fn_); }

  protected:
    void perform() override;

  private:
    Callback fn_;
};

class Show : public InstantAction {
  public:
    static RefPtr<Show> create() { return makeRef<Show>(); }
    RefPtr<TimedAction> clone() const override { return create(); }

  protected:
    void perform() override;
};

class Hide : public InstantAction {
  public:
    static RefPtr<Hide> create() { return makeRef<Hide>(); }
    RefPtr<TimedAction> clone() const override { return create(); }

  protected:
    void perform() override;
};

// Removes the node from its parent, with cleanup: its other actions and timers stop too.
class RemoveSelf : public InstantAction {
  public:
    static RefPtr<RemoveSelf> create() { return makeRef<RemoveSelf>(); }
    RefPtr<TimedAction> clone() const override { return create(); }

  protected:
    void perform() override;
};

}  // namespace engine
