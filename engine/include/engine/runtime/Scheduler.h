#pragma once
// Per-frame updates and interval timers. Targets are not owned: a node unschedules itself when it
// leaves the tree or is destroyed. Timers created or removed during a frame take effect safely.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    // `target` identifies the owner; `key` names the timer within it.
    void schedule(const void* target, const std::string& key, Callback fn, float interval,
                  int repeat = -1, float delay = 0, bool paused = false);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllFor(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // Runs every due timer. Per-frame timers (interval 0) run once per frame with dt.
    void update(float dt);

  private:
    struct Timer {
        const void* target;
        std::string key;
        Callback fn;
        float interval;
        int repeat;  // extra runs after the first; -1 forever
        float delay;
        double elapsed = 0;
        bool started = false;
        int runs = 0;
        bool paused = false;
        bool removed = false;
        std::uint64_t id = 0;
    };
    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
    bool updating_ = false;
};

}  // namespace engine
