#pragma once
// Plays the lines mode: selects a ball and taps an empty cell it can reach, with real touches,
// taking a walk that completes a line when there is one; the help dialog of a first game is
// closed; a lost game's fail dialog starts a new one.
#include <random>

#include "ModePlayer.h"

class PlayScene;

class LinesPlayer final : public ModePlayer {
  public:
    explicit LinesPlayer(unsigned seed) : choices_(seed) {}

    const char* name() const override { return "lines"; }
    const char* menuButton() const override { return "btnLines"; }
    bool inGame() const override { return scene() != nullptr; }
    bool isOver() const override;
    bool isIdle() const override;
    bool move(AutoplayTouch& touch) override;
    bool finish(AutoplayTouch& touch) override;
    // The lost game clears its store at once: the last values seen while it was played.
    int score() const override { return lastScore_; }
    int stage() const override { return lastLevel_; }
    std::string invariantProblem() const override;
    std::vector<std::string> savedKeys() const override;

  private:
    PlayScene* scene() const;

    std::mt19937 choices_;
    int lastScore_ = 0;
    int lastLevel_ = 0;
};
