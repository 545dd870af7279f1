/*
 * Turns time steps into progress for update and returns the time a finished action did not use; an
 * instant action performs once per start, when progress reaches 1.
 */
#include "engine/action/TimedAction.h"

#include <algorithm>

namespace engine {

TimedAction::TimedAction(double duration) : duration_(std::max(0.0, duration)) {}

void TimedAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double TimedAction::advance(double dt) {
    if (done_ || isStopped())
        return dt;
    elapsed_ += dt;
    // With duration 1, 0.9 elapsed and a step of 0.3, update gets exactly 1 and 0.2 is returned.
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        // Marked first: the end state may run a callback that starts or stops actions.
        done_ = true;
        update(1);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
}

void InstantAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    performed_ = false;
}

void InstantAction::update(double progress) {
    if (progress < 1 || performed_ || isStopped())
        return;
    // Set before perform, so that a callback leading back here does not perform twice.
    performed_ = true;
    perform();
}

}  // namespace engine
