#include "engine/runtime/SpareTime.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace engine {

void SpareTime::add(const std::string& name, Work work) {
    for (auto& [existing, w] : works_) {
        if (existing == name) {
            w = std::move(work);
            return;
        }
    }
    works_.emplace_back(name, std::move(work));
}

void SpareTime::remove(const std::string& name) {
    std::erase_if(works_, [&](const auto& entry) { return entry.first == name; });
    next_ = 0;
}

bool SpareTime::has(const std::string& name) const {
    return std::any_of(works_.begin(), works_.end(),
                       [&](const auto& entry) { return entry.first == name; });
}

bool SpareTime::stepOnce() {
    // A work may add or remove works while it steps: go by index and copy the function.
    for (std::size_t tried = 0; tried < works_.size(); ++tried) {
        const std::size_t at = (next_ + tried) % works_.size();
        Work work = works_[at].second;
        if (work && work()) {
            next_ = works_.empty() ? 0 : (at + 1) % works_.size();
            return true;
        }
    }
    return false;
}

int SpareTime::runSteps(int steps) {
    if (Runtime::instance().isInsideFrame())
        return 0;
    int run = 0;
    while (run < steps && stepOnce())
        ++run;
    return run;
}

int SpareTime::runFor(double seconds) {
    if (Runtime::instance().isInsideFrame() || seconds <= 0)
        return 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    int run = 0;
    for (;;) {
        const Clock::time_point start = Clock::now();
        if (start + longestStep_ > deadline) {
            // What is left of a frame is always less than a frame: one step seen slower than
            // that (the thread preempted once) would keep every later step out for good. The
            // estimate fades at each offer it holds back entirely, so a step runs again soon.
            if (run == 0)
                longestStep_ -= longestStep_ / kEstimateFade;
            break;
        }
        if (!stepOnce())
            break;
        ++run;
        longestStep_ = std::max(longestStep_, Clock::now() - start);
    }
    return run;
}

void SpareTime::clear() {
    works_.clear();
    next_ = 0;
    longestStep_ = {};
}

}  // namespace engine
