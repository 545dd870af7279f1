#pragma once
// Plays the block mode: drags a tray piece, with real touches, onto a cell where it fits.
#include <random>

#include "ModePlayer.h"

class Game1010Layer;

class BlockPlayer final : public ModePlayer {
  public:
    // `choices` picks among the pieces and cells that fit; the game's own draws stay its own.
    explicit BlockPlayer(unsigned seed) : choices_(seed) {}

    const char* name() const override { return "block"; }
    const char* menuButton() const override { return "btnBlock"; }
    bool inGame() const override { return layer() != nullptr; }
    bool isOver() const override;
    bool isIdle() const override;
    bool move(AutoplayTouch& touch) override;
    bool finish(AutoplayTouch& touch) override;
    int score() const override;
    std::string invariantProblem() const override;
    std::vector<std::string> savedKeys() const override;

  private:
    Game1010Layer* layer() const;

    std::mt19937 choices_;
};
