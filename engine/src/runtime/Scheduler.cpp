/*
 * Runs callbacks at intervals, each timer being identified by its target and key together. Targets
 * are compared by address and never dereferenced. Timers live in one vector that update() walks by
 * index, so removal during a pass just sets a flag, and the flagged entries are erased at the end
 * of the pass.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval,
                         int repeat, float delay, bool paused) {
    for (auto& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) {
            // Rescheduling an existing timer changes its settings and keeps its place.
            t.fn = std::move(fn);
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            t.elapsed = 0;
            t.started = false;
            t.runs = 0;
            return;
        }
    }
    Timer t{target, key, std::move(fn), interval, repeat, delay};
    t.paused = paused;
    t.id = nextId_++;
    timers_.push_back(std::move(t));
}

// Only marks the timer, as this may be called from a callback; the next erase in update() takes it
// out.
void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& t : timers_) {
        if (t.target == target && t.key == key)
            t.removed = true;
    }
}

void Scheduler::unscheduleAllFor(const void* target) {
    for (auto& t : timers_) {
        if (t.target == target)
            t.removed = true;
    }
    // Erasing during a pass would shift the indices update() is using.
    if (!updating_)
        std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.removed && t.target == target && t.key == key;
    });
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& t : timers_) {
        if (t.target == target)
            t.paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : timers_) {
        if (t.target == target)
            t.paused = false;
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Fixed up front, so timers added by callbacks first count time in the next update.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].removed || timers_[i].paused)
            continue;
        Timer& t = timers_[i];
        t.elapsed += dt;
        bool due = false;
        if (!t.started) {
            // The first run waits for the delay (or the interval when there is no delay).
            double first = t.delay > 0 ? t.delay : t.interval;
            // The small tolerance keeps float rounding from delaying a run by a whole frame.
            if (t.elapsed + 1e-6 >= first) {
                due = true;
                t.started = true;
            }
        } else if (t.interval <= 0 || t.elapsed + 1e-6 >= t.interval) {
            due = true;
        }
        if (!due)
            continue;
        // The callback gets the time since its last run, or dt for a timer that runs every frame.
        float passed = t.interval <= 0 ? dt : static_cast<float>(t.elapsed);
        // Surplus time is dropped, not carried over. With interval 0.1 and dt 0.25 there is one
        // run, which is passed 0.25.
        t.elapsed = 0;
        ++t.runs;
        // repeat counts the runs after the first: 2 means three runs in all, and a negative value
        // means no limit. Marking the timer before its callback lets that callback schedule the
        // same key again as a new timer.
        bool last = t.repeat >= 0 && t.runs > t.repeat;
        if (last)
            t.removed = true;
        // Copy: the callback may reschedule or unschedule, which reallocates or changes `t`.
        Callback fn = t.fn;
        fn(passed);
    }
    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

}  // namespace engine
