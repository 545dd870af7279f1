/*
 * Turns getters and setters into reads and writes of the key-value store, with the default for a
 * missing value given at the read. Coins change in two ways: setCoins only writes, while addCoins
 * writes and then walks the observers. That walk shares observers_ and notifying_ with the add and
 * remove methods, so that observers can come and go while it runs.
 */
#include "services/GameData.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace {

constexpr int kStartCoins = 30;

// These strings name values already saved on devices: after a change to one, its getter would no
// longer find the old value and would return the default.
const char* const kScoreKey = "score";
const char* const kLastScoreKey = "lasc";
const char* const kHighScoreKey = "highscore";
const char* const kCoinsKey = "prop";
const char* const kMaxLevelKey = "ml";
const char* const kContinueAwardedKey = "adCount";
const char* const kCoinsRewardCountKey = "SessionCoinsRewardCount";
const char* const kMusicKey = "music";
const char* const kSoundKey = "sound";
const char* const kNotifyKey = "notify";
const char* const kSingleTapKey = "singleTap";
const char* const kAppLangKey = "appLang";
const char* const kLastAdTimeKey = "adt";

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

std::string hintKey(int hint) {
    return "hint-" + std::to_string(hint);
}

}  // namespace

// Stored values stay as they are; only the observer list and the walk depth are cleared.
void GameData::resetState() {
    observers_.clear();
    notifying_ = 0;
}

int GameData::getScore() const {
    return store().getInt(kScoreKey, 0);
}
void GameData::setScore(int score) {
    store().setInt(kScoreKey, score);
}
int GameData::getLastScore() const {
    return store().getInt(kLastScoreKey, 0);
}
void GameData::setLastScore(int score) {
    store().setInt(kLastScoreKey, score);
}
int GameData::getHighScore() const {
    return store().getInt(kHighScoreKey, 0);
}
void GameData::setHighScore(int score) {
    store().setInt(kHighScoreKey, score);
}
int GameData::getMaxLevel() const {
    return store().getInt(kMaxLevelKey, 0);
}
void GameData::setMaxLevel(int level) {
    store().setInt(kMaxLevelKey, level);
}
int GameData::getSessionCoinsRewardCount() const {
    return store().getInt(kCoinsRewardCountKey, 0);
}
void GameData::setSessionCoinsRewardCount(int count) {
    store().setInt(kCoinsRewardCountKey, count);
}
int GameData::getLastShowAdTime() const {
    return store().getInt(kLastAdTimeKey, 0);
}
void GameData::setLastShowAdTime(int seconds) {
    store().setInt(kLastAdTimeKey, seconds);
}

bool GameData::isSessionContinueAwarded() const {
    return store().getInt(kContinueAwardedKey, 0) > 0;
}
void GameData::setSessionContinueAwarded(bool awarded) {
    store().setInt(kContinueAwardedKey, awarded ? 1 : 0);
}

// Music, sound and single tap read as on until something is stored, notifications and hints as
// off.
bool GameData::isMusicOn() const {
    return store().getBool(kMusicKey, true);
}
void GameData::setMusicOn(bool on) {
    store().setBool(kMusicKey, on);
}
bool GameData::isSoundOn() const {
    return store().getBool(kSoundKey, true);
}
void GameData::setSoundOn(bool on) {
    store().setBool(kSoundKey, on);
}
bool GameData::isNotifyOn() const {
    return store().getBool(kNotifyKey, false);
}
void GameData::setNotifyOn(bool on) {
    store().setBool(kNotifyKey, on);
}
bool GameData::isSingleTap() const {
    return store().getBool(kSingleTapKey, true);
}
void GameData::setSingleTap(bool single) {
    store().setBool(kSingleTapKey, single);
}
bool GameData::isHinted(int hint) const {
    return store().getBool(hintKey(hint), false);
}
void GameData::setIsHinted(bool hinted, int hint) {
    store().setBool(hintKey(hint), hinted);
}

std::string GameData::getAppLang() const {
    return store().getString(kAppLangKey, "");
}
void GameData::setAppLang(const std::string& language) {
    store().setString(kAppLangKey, language);
}

int GameData::getCoins() const {
    return store().getInt(kCoinsKey, kStartCoins);
}

void GameData::setCoins(int coins) {
    store().setInt(kCoinsKey, std::max(coins, 0));
}

// The new balance is stored before anyone is told, so an observer that calls getCoins sees it.
// With 30 coins and a delta of -50 the sum is -20, 0 is stored, and observers still hear -50.
void GameData::addCoins(int delta, int reason) {
    // Widened so that a huge delta cannot overflow before the clamp.
    const long long sum = static_cast<long long>(getCoins()) + delta;
    // The upper bound keeps the cast to int in range: a balance of 2147483647 plus 1 stays at
    // 2147483647.
    store().setInt(kCoinsKey, static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));

    // By index over the live list: an observer may add or remove observers while it is told.
    // Removed entries turn null until the walk ends; observers added during the walk hear the
    // next change.
    ++notifying_;
    // The count is taken once, so entries appended during this walk lie beyond it. An index is
    // used because push_back may move the vector's storage, which would invalidate an iterator.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count && i < observers_.size(); ++i) {
        if (GameDataChangeNotify* observer = observers_[i])
            observer->onCoinsChanged(delta, reason);
    }
    // An observer may call addCoins itself, which nests a second walk. Only the outermost one,
    // where the depth returns to 0, drops the null entries; doing it earlier would shift entries
    // under a walk still in progress.
    if (--notifying_ == 0)
        std::erase(observers_, nullptr);
}

void GameData::addGameDataChangeNotify(GameDataChangeNotify* observer) {
    observers_.push_back(observer);
}

void GameData::removeGameDataChangeNotify(GameDataChangeNotify* observer) {
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end())
        return;
    // Erasing here would move later entries down by one. With A, B and C in the list, A removing
    // itself at index 0 would put B there, and the walk, going on to index 1, would miss B.
    if (notifying_ > 0) {
        *it = nullptr;
    } else {
        observers_.erase(it);
    }
}
