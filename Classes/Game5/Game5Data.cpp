/*
 * Reads and writes the lines mode's values under fixed keys in the shared key-value store. No
 * value is held in a member, so each stored value is fetched again on every read, with a default
 * for a key that has no entry. The level is worked out from the score on demand, and the board
 * passes through as text that LinesBoard itself produces and reads back.
 */
#include "Game5/Game5Data.h"

#include "engine/storage/KeyValueStore.h"
#include "services/SaturatingMath.h"

namespace {

const char* const kScoreKey = "g5_score";
const char* const kHighScoreKey = "g5_highscore";
const char* const kRecordShownKey = "g5_hasShowBreak";
const char* const kBoardKey = "g5_board";
const char* const kFirstPlayKey = "g5_first";
const char* const kPropKey = "g5_prop";
const char* const kMaxLevelKey = "g5_ml";
constexpr int kStartProps = 10;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

}  // namespace

int Game5Data::getScore() const {
    return store().getInt(kScoreKey, 0);
}
void Game5Data::setScore(int score) {
    store().setInt(kScoreKey, score);
}
void Game5Data::addScore(int points) {
    // saturatingAdd instead of a plain + keeps a huge score from overflowing int.
    setScore(saturatingAdd(getScore(), points));
}
int Game5Data::getLevel() const {
    // Integer division makes the steps: scores 0 to 49 give level 1, 50 gives 2, and 120 gives 120
    // / 50 + 1 = 3.
    return getScore() / kPointsPerLevel + 1;
}
int Game5Data::getHighScore() const {
    return store().getInt(kHighScoreKey, 0);
}
void Game5Data::setHighScore(int score) {
    store().setInt(kHighScoreKey, score);
}

bool Game5Data::hasShowRecordBreak() const {
    return store().getBool(kRecordShownKey, false);
}
void Game5Data::setHasShowRecordBreak(bool shown) {
    store().setBool(kRecordShownKey, shown);
}
bool Game5Data::isFirstPlay() const {
    return store().getBool(kFirstPlayKey, true);
}
void Game5Data::setIsFirstPlay(bool first) {
    store().setBool(kFirstPlayKey, first);
}

int Game5Data::getPropCount() const {
    return store().getInt(kPropKey, kStartProps);
}
void Game5Data::setPropCount(int count) {
    store().setInt(kPropKey, count);
}
void Game5Data::addPropCount(int count) {
    // With nothing stored the sum starts from kStartProps, so a first call with 3 writes 13.
    setPropCount(getPropCount() + count);
}
int Game5Data::getMaxLevel() const {
    return store().getInt(kMaxLevelKey, 0);
}
void Game5Data::setMaxLevel(int level) {
    store().setInt(kMaxLevelKey, level);
}

std::string Game5Data::getBoardStr() const {
    return store().getString(kBoardKey, "");
}
void Game5Data::setBoardStr(const std::string& text) {
    store().setString(kBoardKey, text);
}

void Game5Data::setBoard(const LinesBoard& board) {
    setBoardStr(board.text());
}

void Game5Data::getBoard(LinesBoard& board) const {
    board.restore(getBoardStr());
}

void Game5Data::clear() {
    // Both or neither: a kill between them must not leave a score without its board.
    store().batch([this] {
        // Both setters write through the same store instance that runs the batch, so their writes
        // belong to it.
        setBoardStr("");
        setScore(0);
    });
}
