/*
 * Builds actions out of other actions. Sequence, Spawn and Repeat turn their own progress into a
 * time and that time into a progress for each child at work, while RepeatForever passes on the
 * seconds of each step. Flags such as currentStarted_ and running record which child still has to
 * be stopped. A child's update may end the whole composite from within, so the loops test
 * isStopped() before they go on.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Tolerance for comparing times: a child this close to its end counts as finished, so rounding
// cannot leave it just short.
constexpr double kEpsilon = TimedAction::kTimeEpsilon;

// Comparing the sizes gives one warning per list, however many nulls it held. The loops over
// children_ rely on this filtering.
std::vector<RefPtr<TimedAction>> withoutNulls(std::vector<RefPtr<TimedAction>> actions,
                                              const char* who) {
    const auto before = actions.size();
    std::erase_if(actions, [](const RefPtr<TimedAction>& a) { return !a; });
    if (actions.size() != before) {
        logWarning(std::string(who) + ": null actions in the list are skipped");
    }
    return actions;
}

// Sees the caller's list before withoutNulls has filtered it, hence the null test.
double sumOfDurations(const std::vector<RefPtr<TimedAction>>& actions) {
    return std::accumulate(actions.begin(), actions.end(), 0.0, [](double sum, const auto& a) {
        return a ? sum + a->getDuration() : sum;
    });
}

double longestDuration(const std::vector<RefPtr<TimedAction>>& actions) {
    double longest = 0;
    for (const auto& a : actions) {
        if (a)
            longest = std::max(longest, a->getDuration());
    }
    return longest;
}

std::vector<RefPtr<TimedAction>> clones(const std::vector<RefPtr<TimedAction>>& actions) {
    std::vector<RefPtr<TimedAction>> copies;
    copies.reserve(actions.size());
    for (const auto& a : actions)
        copies.push_back(a->clone());
    return copies;
}

}  // namespace

// --- Sequence ---

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<TimedAction>> actions) {
    return makeRef<Sequence>(std::move(actions));
}

// The base is built from `actions` before the member takes them over.
Sequence::Sequence(std::vector<RefPtr<TimedAction>> actions)
    : TimedAction(sumOfDurations(actions)),
      children_(withoutNulls(std::move(actions), "Sequence")) {
    // starts_ runs parallel to children_: durations 1, 0.5 and 2 give starts 0, 1 and 1.5.
    double start = 0;
    for (const auto& c : children_) {
        starts_.push_back(start);
        start += c->getDuration();
    }
}

// Starts no child yet: update() starts each one when its turn comes, after the child before it has
// reached its end state.
void Sequence::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Walks on from current_ as far as the time reaches, through several children if need be. With
// children of 1 and 3 seconds, progress 0.5 is time 2: the first gets 1 and stops, the second
// starts and gets (2 - 1) / 3. Progress of 1 or more finishes all that remain; current_ does not
// move back here.
void Sequence::update(double progress) {
    const double time = progress * getDuration();
    while (!isStopped() && current_ < children_.size()) {
        TimedAction& child = *children_[current_];
        if (!currentStarted_) {
            // Set before the start, so that a stop() from inside it also reaches this child.
            currentStarted_ = true;
            child.startWithTarget(target_);
        }
        const double end = starts_[current_] + child.getDuration();
        if (progress < 1 && time < end - kEpsilon) {
            // Not yet at a zero-length child: only an easing below 0 gets here.
            if (child.getDuration() > 0) {
                child.update((time - starts_[current_]) / child.getDuration());
            }
            return;
        }
        // This child's time is up: exact end state, then the rest of the time goes on to the
        // next child in this same step.
        child.update(1);
        if (isStopped())
            return;  // the end state removed the node or stopped us
        child.stop();
        currentStarted_ = false;
        ++current_;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < children_.size())
        children_[current_]->stop();
    currentStarted_ = false;
    TimedAction::stop();
}

RefPtr<TimedAction> Sequence::clone() const {
    return create(clones(children_));
}

// --- Spawn ---

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<TimedAction>> actions) {
    return makeRef<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<RefPtr<TimedAction>> actions) : TimedAction(longestDuration(actions)) {
    for (auto& a : withoutNulls(std::move(actions), "Spawn"))
        children_.push_back({a, false});
}

void Spawn::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    for (auto& c : children_) {
        if (isStopped())
            return;
        c.running = true;
        c.action->startWithTarget(target);
    }
}

// Gives each child its own progress from the shared time. In a spawn of 1 and 4 seconds, progress
// 0.125 is time 0.5: the short child gets 0.5, the long one 0.125. From time 1 on the short one is
// finished and skipped.
void Spawn::update(double progress) {
    const double time = progress * getDuration();
    for (auto& c : children_) {
        if (isStopped())
            return;
        if (!c.running)
            continue;
        TimedAction& child = *c.action;
        const double length = child.getDuration();
        // True for every child when the spawn's duration is 0. Such children stay marked as
        // running until stop() ends them.
        const bool longest = length >= getDuration();
        if (longest) {
            // The longest children follow the spawn's own progress, overshoot included; they
            // end with the spawn.
            child.update(progress);
        } else if (length > 0 && time < length - kEpsilon && progress < 1) {
            child.update(time / length);
        } else {
            c.running = false;
            child.update(1);
            if (isStopped())
                return;
            child.stop();
        }
    }
}

void Spawn::stop() {
    for (auto& c : children_) {
        if (c.running) {
            c.running = false;
            c.action->stop();
        }
    }
    TimedAction::stop();
}

RefPtr<TimedAction> Spawn::clone() const {
    std::vector<RefPtr<TimedAction>> copies;
    for (const auto& c : children_)
        copies.push_back(c.action->clone());
    return create(std::move(copies));
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(RefPtr<TimedAction> action, int times) {
    return makeRef<Repeat>(std::move(action), times);
}

// The base reads `action` before inner_ takes it over. times_ is computed from inner_, so inner_
// must be declared before times_ in the class. A null action or a count below 1 gives zero rounds.
Repeat::Repeat(RefPtr<TimedAction> action, int times)
    : TimedAction(action && times > 0 ? action->getDuration() * times : 0),
      inner_(std::move(action)),
      times_(inner_ ? std::max(0, times) : 0) {
    if (!inner_)
        logWarning("Repeat: no action to repeat");
}

void Repeat::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    finished_ = 0;
    innerStarted_ = false;
}

// False means that the end state stopped this repeat. innerStarted_ is still true at that moment,
// so stop() reaches inner_ as well.
bool Repeat::finishRound() {
    inner_->update(1);
    if (isStopped())
        return false;
    inner_->stop();
    innerStarted_ = false;
    ++finished_;
    return true;
}

// Finishes as many rounds as the time covers. With 3 rounds of 2 seconds, progress 0.5 is time 3:
// round one ends at 2, round two starts and gets (3 - 2) / 2.
void Repeat::update(double progress) {
    const double round = inner_ ? inner_->getDuration() : 0;
    const double time = progress * getDuration();
    while (!isStopped() && finished_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
            if (isStopped())
                return;
        }
        const double roundEnd = round * (finished_ + 1);
        if (progress < 1 && time < roundEnd - kEpsilon) {
            if (round > 0)
                inner_->update((time - round * finished_) / round);
            return;
        }
        if (!finishRound())
            return;
    }
}

void Repeat::stop() {
    if (innerStarted_)
        inner_->stop();
    innerStarted_ = false;
    TimedAction::stop();
}

RefPtr<TimedAction> Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(RefPtr<TimedAction> action) {
    return makeRef<RepeatForever>(std::move(action));
}

RepeatForever::RepeatForever(RefPtr<TimedAction> action) : inner_(std::move(action)) {
    if (!inner_)
        logWarning("RepeatForever: no action to repeat");
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    rounds_ = 0;
    if (inner_)
        inner_->startWithTarget(target);
}

// Time left over from a finished round goes into the next one, so the rhythm does not drift with
// the frame rate: a 1-second round at 0.9 that is stepped by 0.3 ends, and the next round begins
// with 0.2.
void RepeatForever::step(float dt) {
    if (!inner_ || !target_)
        return;
    double left = inner_->advance(dt);
    while (target_ && inner_->isDone()) {
        inner_->stop();
        ++rounds_;
        inner_->startWithTarget(target_);
        // A round shorter than the tolerance would spin here without using time: one per step.
        if (inner_->getDuration() <= kEpsilon)
            return;
        left = inner_->advance(left);
    }
}

// An inner action without a target is not running and is left alone.
void RepeatForever::stop() {
    if (inner_ && inner_->getTarget())
        inner_->stop();
    Action::stop();
}

RefPtr<RepeatForever> RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

}  // namespace engine
