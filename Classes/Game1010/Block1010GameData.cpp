/*
 * Maps the block mode's values to fixed keys and passes each read and write straight to the shared
 * store. A caller saving a whole game sets every value first and then calls flush() once.
 */
#include "Game1010/Block1010GameData.h"

#include "engine/storage/KeyValueStore.h"

namespace {

// These names are part of the saved format: under a changed key an existing value reads as absent.
const char* const kHighScoreKey = "g1010_highscore";
const char* const kShownBreakRecordKey = "g1010_shownbreakrecord";
const char* const kSavedScoreKey = "g1010_savescore";
const char* const kSavedMapKey = "g1010_savedmap";

// One key per tray slot; slot 2 gives "g1010_savednextblock_2".
std::string nextBlockKey(int slot) {
    return "g1010_savednextblock_" + std::to_string(slot);
}

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

}  // namespace

int Block1010GameData::getHighScore() const {
    return store().getInt(kHighScoreKey, 0);
}

void Block1010GameData::setHighScore(int score) {
    store().setInt(kHighScoreKey, score);
}

bool Block1010GameData::hasShownBreakRecord() const {
    return store().getBool(kShownBreakRecordKey, true);
}

void Block1010GameData::setHasShownBreakRecord(bool shown) {
    store().setBool(kShownBreakRecordKey, shown);
}

int Block1010GameData::getSavedScore() const {
    return store().getInt(kSavedScoreKey, 0);
}

void Block1010GameData::setSavedScore(int score) {
    store().setInt(kSavedScoreKey, score);
}

// The empty default fails the length check of parseBlockMapText(), so an absent map leaves the
// grid empty.
std::string Block1010GameData::getSavedMap() const {
    return store().getString(kSavedMapKey, "");
}

void Block1010GameData::setSavedMap(const std::string& map) {
    store().setString(kSavedMapKey, map);
}

std::string Block1010GameData::getSavedNextBlock(int slot) const {
    return store().getString(nextBlockKey(slot), "");
}

void Block1010GameData::setSavedNextBlock(int slot, const std::string& piece) {
    store().setString(nextBlockKey(slot), piece);
}

void Block1010GameData::flush() {
    store().flush();
}
