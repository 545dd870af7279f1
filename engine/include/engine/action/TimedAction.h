#pragma once
// Actions with a known length: the base of every property change, wait, call back, sequence,
// spawn, repeat and easing.
//
// Time rules: the first step after runAction counts with the frame's full dt; elapsed time adds
// up in double; an action is done on the step where elapsed >= duration - kTimeEpsilon, and it
// then sets its exact end state (update(1)). A zero-length action completes on its first step.
// Composites (Sequence, Repeat) place their children by absolute time, so the part of a step that
// is left when one child ends goes to the next child in the same step.
#include "engine/action/Action.h"

namespace engine {

class TimedAction : public Action {
  public:
    // Tolerance, in seconds, for "the time is up": absorbs the rounding of summed float frame
    // times (30 steps of 1/60 s end a 0.5 s action, 29 do not).
    static constexpr double kTimeEpsilon = 1e-6;

    // Seconds; never negative.
    double getDuration() const { return duration_; }
    // Seconds since start, as counted by step()/advance().
    double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override { advance(dt); }
    bool isDone() const override { return done_; }

    // Steps by `dt` seconds and returns the part of dt that was not needed because the action
    // completed in this step (0 while it still runs; all of dt when it was already done).
    double advance(double dt);

    // Sets the target to the state at `progress` of the duration: 0 is the start, 1 the exact
    // end. Overshooting easings pass values outside 0..1: property changes extrapolate, while
    // sequences and repeats treat anything >= 1 as the end.
    virtual void update(double progress) = 0;

    // A fresh, unstarted copy with the same settings (the tag is not copied). Repeats and
    // reused descriptions run clones, because one action object steps for one target at a time.
    virtual RefPtr<TimedAction> clone() const = 0;

  protected:
    explicit TimedAction(double duration);
    // True after stop(), also when a callback inside update() stopped this action (for example
    // by removing the target from the tree): composites check it before touching their target.
    bool isStopped() const { return target_ == nullptr; }

  private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Zero-length actions. They act once, when their progress reaches 1.
class InstantAction : public TimedAction {
  public:
    void startWithTarget(Node* target) override;
    void update(double progress) final;

  protected:
    InstantAction() : TimedAction(0) {}
    // Called once per start, with a non-null target_.
    virtual void perform() = 0;

  private:
    bool performed_ = false;
};

}  // namespace engine
