#pragma once
// What the lines mode keeps beyond its scene, straight in the engine's key-value store (nothing
// is cached): the running game's score, the high score, the saved board and two flags, all under
// keys beginning "g5_". The level is not stored: it is score / 50 + 1.
#include <string>

#include "Game5/LinesBoard.h"
#include "services/Singleton.h"

class Game5Data : public Singleton<Game5Data> {
  public:
    static constexpr int kPointsPerLevel = 50;

    int getScore() const;
    void setScore(int score);
    // Reads, then writes the sum: two store calls.
    void addScore(int points);
    int getLevel() const;
    int getHighScore() const;
    void setHighScore(int score);

    // The record banner has been shown in the running game.
    bool hasShowRecordBreak() const;
    void setHasShowRecordBreak(bool shown);
    // True until set otherwise: a new game opens the help dialog.
    bool isFirstPlay() const;
    void setIsFirstPlay(bool first);

    // Kept for the mode; nothing in the game reads or changes them.
    int getPropCount() const;
    void setPropCount(int count);
    void addPropCount(int count);
    int getMaxLevel() const;
    void setMaxLevel(int level);

    // The stored board text (BoardText.h); empty when no game is saved.
    std::string getBoardStr() const;
    void setBoardStr(const std::string& text);
    void setBoard(const LinesBoard& board);
    // Reads the stored text over `board` (LinesBoard::restore): a ball for each token of a ball
    // type, empty for any other token; cells without a token are left as they were.
    void getBoard(LinesBoard& board) const;

    // A lost game: the board text empty and the score 0; the high score and flags stay.
    void clear();

  private:
    friend class Singleton<Game5Data>;
    Game5Data() = default;
};
