#pragma once
// Work done in the frame loop's spare time, never inside a frame: the window's loop offers what
// is left of the frame interval after a frame is drawn and shown, the headless loop a fixed
// number of steps between two frames (so runs stay deterministic). Each piece of work does one
// small step per call (a picture decoded, a layout read), so a frame is never held up by more
// than one step.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SpareTime {
  public:
    // Does one small step; false when it had nothing to do.
    using Work = std::function<bool()>;

    // Steps the headless loop runs between two frames: about what a phone's frame interval has
    // left after a menu frame (docs/engine.md, "Spare time").
    static constexpr int kHeadlessStepsBetweenFrames = 4;

    // Offers spare time to `work` under `name` (replacing work of that name) until removed.
    void add(const std::string& name, Work work);
    void remove(const std::string& name);
    bool has(const std::string& name) const;

    // Between two frames: at most `steps` steps, each work in turn. Returns the steps run (none
    // inside a frame).
    int runSteps(int steps);
    // After a frame: steps while `seconds` from now allow another one as long as the longest
    // step seen so far. That estimate loses an eighth at every call it lets no step run in, so
    // one slow step holds the work back for a few frames, not for good. Returns the steps run.
    int runFor(double seconds);

    // Every work forgotten, the step times too (Runtime::reset).
    void clear();

  private:
    // The longest step seen loses 1 / kEstimateFade of itself at each call it holds back.
    static constexpr int kEstimateFade = 8;
    // One step of the next work that has something to do; false when none had.
    bool stepOnce();

    std::vector<std::pair<std::string, Work>> works_;
    std::size_t next_ = 0;  // the work asked first next time, so all get their turn
    std::chrono::steady_clock::duration longestStep_{};
};

}  // namespace engine
