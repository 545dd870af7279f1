#pragma once
// What the lines mode keeps beyond its scene, straight in the engine's key-value store (nothing
// is cached): the running game's score, the high score, the saved board and two flags, all under
// keys beginning "g5_". The level is not stored: it is score / 50 + 1.
#include <array>
#include <string>

#include "Game5/GemPoint.h"
#include "Game5/GemSprite.h"
#include "engine/base/Ref.h"
#include "services/Singleton.h"

// The scene's board: balls by cell, indexed [x][y], null where empty; not owned.
using GemBoard = std::array<std::array<GemSprite*, kLinesBoardSize>, kLinesBoardSize>;
// Balls made from a stored text, owned by the matrix until the caller places them.
using OwnedGemBoard =
    std::array<std::array<engine::RefPtr<GemSprite>, kLinesBoardSize>, kLinesBoardSize>;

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
    void setBoard(const GemBoard& board);
    // Fills `board` from the stored text: a new, unplaced ball of each token's type, null for a
    // negative token or a type without a picture; cells without a token are left as they were.
    void getBoard(OwnedGemBoard& board) const;

    // A lost game: the board text empty and the score 0; the high score and flags stay.
    void clear();

  private:
    friend class Singleton<Game5Data>;
    Game5Data() = default;
};
