#pragma once
// A screen that shows the coin balance. GameData calls it after every addCoins, on the main
// thread, with the change that was asked for (negative for spending) and the caller's reason.

// Reason codes that addCoins callers pass.
inline constexpr int kCoinReasonOrdinary = 1;     // props, continues, videos, the host's credits
inline constexpr int kCoinReasonRecordAward = 2;  // the classic mode's high-score award

class GameDataChangeNotify {
  public:
    virtual void onCoinsChanged(int delta, int reason) = 0;

  protected:
    // Observers are not destroyed through this interface; each removes itself when it goes.
    ~GameDataChangeNotify() = default;
};
