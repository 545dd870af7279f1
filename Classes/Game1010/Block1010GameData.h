#pragma once
// The block mode's values in the shared key-value store (keys beginning "g1010_"): the high
// score, the record-banner flag and the game in progress. Every getter reads the store and every
// setter writes it at once; nothing is kept in memory.
#include <string>

#include "services/Singleton.h"

class Block1010GameData : public Singleton<Block1010GameData> {
  public:
    virtual ~Block1010GameData() = default;

    int getHighScore() const;  // 0 when absent
    void setHighScore(int score);
    // True when absent: a first game never shows the record banner.
    bool hasShownBreakRecord() const;
    void setHasShownBreakRecord(bool shown);
    int getSavedScore() const;  // 0 when absent
    void setSavedScore(int score);
    // The map text of the game in progress; empty when absent.
    std::string getSavedMap() const;
    void setSavedMap(const std::string& map);
    // The piece text of tray slot 0, 1 or 2; empty when absent or the slot's piece was placed.
    std::string getSavedNextBlock(int slot) const;
    void setSavedNextBlock(int slot, const std::string& piece);
    // Writes the store's contents through to its file.
    void flush();

  private:
    friend class Singleton<Block1010GameData>;
    Block1010GameData() = default;
};
