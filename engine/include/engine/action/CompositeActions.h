#pragma once
// Actions made of other actions. Children are started when they begin (a sequence's second
// child reads the node's state when the first one has ended). A child object belongs to one
// composite: pass clone()s to use the same description twice.
#include <vector>

#include "engine/action/TimedAction.h"

namespace engine {

// Children one after the other; the duration is the sum. Time left in a step when one child
// ends goes to the next one, and instant children run in that same step. Null children are
// skipped.
class Sequence : public TimedAction {
  public:
    static RefPtr<Sequence> create(std::vector<RefPtr<TimedAction>> actions);
    explicit Sequence(std::vector<RefPtr<TimedAction>> actions);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    void stop() override;
    RefPtr<TimedAction> clone() const override;

  private:
    std::vector<RefPtr<TimedAction>> children_;
    std::vector<double> starts_;  // seconds from the sequence's start to each child's start
    std::size_t current_ = 0;     // first child that has not ended
    bool currentStarted_ = false;
};

// Children side by side, all started together; the duration is the longest child's. A shorter
// child ends (exact end state) when its own time is up.
class Spawn : public TimedAction {
  public:
    static RefPtr<Spawn> create(std::vector<RefPtr<TimedAction>> actions);
    explicit Spawn(std::vector<RefPtr<TimedAction>> actions);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    void stop() override;
    RefPtr<TimedAction> clone() const override;

  private:
    struct Child {
        RefPtr<TimedAction> action;
        bool running = false;
    };
    std::vector<Child> children_;
};

// The action `times` times in a row (restarted each time, so a MoveBy moves `times` offsets);
// the duration is `times` times the action's.
class Repeat : public TimedAction {
  public:
    static RefPtr<Repeat> create(RefPtr<TimedAction> action, int times);
    Repeat(RefPtr<TimedAction> action, int times);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    void stop() override;
    RefPtr<TimedAction> clone() const override;
    int getTimes() const { return times_; }

  private:
    // Ends the running round (exact end state) and counts it; false when that stopped us.
    bool finishRound();

    RefPtr<TimedAction> inner_;
    int times_;
    int finished_ = 0;
    bool innerStarted_ = false;
};

// The action again and again until stopped (stopAllActions, stopActionByTag, or the node
// leaving the tree). Time left when one round ends goes to the next round. A zero-length action
// runs once per step. Never done, so it has no duration and cannot sit inside a composite.
class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(RefPtr<TimedAction> action);
    explicit RepeatForever(RefPtr<TimedAction> action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RefPtr<RepeatForever> clone() const;
    // Rounds completed since start.
    long long getRounds() const { return rounds_; }

  private:
    RefPtr<TimedAction> inner_;
    long long rounds_ = 0;
};

}  // namespace engine
