#pragma once
// Plays the classic mode: taps a group of two or more touching stars of one colour, twice when
// the tap switch asks for double taps; after a failed stage it takes the continue offer's new
// game, which goes back to the menu.
#include <random>

#include "ModePlayer.h"

class GameScene;

class ClassicPlayer final : public ModePlayer {
  public:
    explicit ClassicPlayer(unsigned seed) : choices_(seed) {}

    const char* name() const override { return "classic"; }
    const char* menuButton() const override { return "btnClassic"; }
    bool inGame() const override { return scene() != nullptr; }
    bool isOver() const override;
    bool isIdle() const override;
    bool move(AutoplayTouch& touch) override;
    bool finish(AutoplayTouch& touch) override;
    int score() const override;
    // The stage reached, from 1.
    int stage() const override;
    std::string invariantProblem() const override;
    std::vector<std::string> savedKeys() const override;

  private:
    GameScene* scene() const;

    std::mt19937 choices_;
};
