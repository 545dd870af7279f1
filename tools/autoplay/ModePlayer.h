#pragma once
// One mode's player for the autoplayer: it looks at the running screen and makes one move
// through the engine's real touches (AutoplayTouch), and says how the game stands.
#include <string>
#include <vector>

class AutoplayTouch;

class ModePlayer {
  public:
    virtual ~ModePlayer() = default;

    // "block", "classic", "lines": the --mode name.
    virtual const char* name() const = 0;
    // The main menu's button that opens the mode (a node name).
    virtual const char* menuButton() const = 0;
    // True while the mode's screen runs a game that takes moves.
    virtual bool inGame() const = 0;
    // True once the game is lost (its end dialog may still be on its way).
    virtual bool isOver() const = 0;
    // True when the mode waits for the player (nothing moving); moves are made only then.
    virtual bool isIdle() const = 0;
    // Makes one move; false when it found none to make.
    virtual bool move(AutoplayTouch& touch) = 0;
    // After a lost game: presses what starts the next one (a dialog's button, a new-game
    // button), once it is on the screen; false while it is not there yet.
    virtual bool finish(AutoplayTouch& touch) = 0;
    // What a finished game reached, for the report ("score 412", "stage 3, score 5230").
    virtual int score() const = 0;
    // The stage or level reached; 0 for a mode without them.
    virtual int stage() const { return 0; }
    // What is wrong with the mode's screen now, in words: its model and the pictures drawn for
    // it disagree, or a rule of its state is broken. Empty when all is well, or when the mode's
    // state is not one that the checks hold for (a board taken away by an end show).
    virtual std::string invariantProblem() const = 0;
    // The store keys that hold the mode's saved game, which a save writes together.
    virtual std::vector<std::string> savedKeys() const = 0;
};
