#pragma once
// The shared settings and economy: coins, the classic scores and highest stage, the music,
// sound and tap switches, the classic run's video counters and the time of the last full-screen
// advertisement. Every value lives in the engine's key-value store: getters read it and setters
// write it at once, so nothing is cached here. The only state of its own is the list of coin
// observers.
#include <string>
#include <vector>

#include "services/GameDataChangeNotify.h"
#include "services/Singleton.h"

class GameData : public Singleton<GameData> {
  public:
    // GameData::getInstance(): made on first use, never destroyed.
    // Forgets every coin observer (tests, through resetGameSingletons).
    void resetState();

    int getScore() const;
    void setScore(int score);
    int getLastScore() const;
    void setLastScore(int score);
    int getHighScore() const;
    void setHighScore(int score);
    int getMaxLevel() const;
    void setMaxLevel(int level);
    int getSessionCoinsRewardCount() const;
    void setSessionCoinsRewardCount(int count);
    // Whole seconds since the Unix epoch.
    int getLastShowAdTime() const;
    void setLastShowAdTime(int seconds);

    // Stored as an integer under "adCount": 1 for true, 0 for false; any value above 0 reads
    // as true.
    bool isSessionContinueAwarded() const;
    void setSessionContinueAwarded(bool awarded);

    bool isMusicOn() const;
    void setMusicOn(bool on);
    bool isSoundOn() const;
    void setSoundOn(bool on);
    bool isNotifyOn() const;
    void setNotifyOn(bool on);
    bool isSingleTap() const;
    void setSingleTap(bool single);
    // Hint n lives under "hint-<n>". Note the argument order of the setter: flag, then number.
    bool isHinted(int hint) const;
    void setIsHinted(bool hinted, int hint);

    std::string getAppLang() const;
    void setAppLang(const std::string& language);

    // The balance, 30 before anything is stored.
    int getCoins() const;
    // Stores max(coins, 0); tells nobody.
    void setCoins(int coins);
    // Adds `delta` (stored no lower than 0), then tells every observer (delta, reason): the
    // change asked for, not the change after clamping.
    void addCoins(int delta, int reason);

    // Appended without a duplicate check: an observer added twice hears every change twice.
    void addGameDataChangeNotify(GameDataChangeNotify* observer);
    // Removes the first entry holding `observer` only; an unknown pointer is ignored. Safe
    // while the observers are being told (the entry is skipped from then on).
    void removeGameDataChangeNotify(GameDataChangeNotify* observer);

  private:
    friend class Singleton<GameData>;
    GameData() = default;

    std::vector<GameDataChangeNotify*> observers_;  // not owned; null entries are skipped
    int notifying_ = 0;  // depth of addCoins walks in progress; removals then leave a null
};
