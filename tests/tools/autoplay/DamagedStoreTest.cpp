// Damaged stored values, for every key the game reads: a store file holds a good saved game of
// every mode, one key is replaced by a damaged value (empty, negative, huge, not digits, a wrong
// length, 1 MB, an embedded NUL, the wrong kind), and the key's mode is autoplayed on it. The
// mode must start and play (its invariants are checked after every move), save a well-formed
// game afterwards, and every other key must still be there; the other modes' keys untouched.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Autoplayer.h"
#include "Game1010/BlockSaveText.h"
#include "Game5/BoardText.h"
#include "SavedGame.h"
#include "classic/BoardString.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

struct Value {
    enum class Kind { Bool, Int, String } kind;
    long long number = 0;
    std::string text;

    static Value b(bool v) { return {Kind::Bool, v, {}}; }
    static Value i(int v) { return {Kind::Int, v, {}}; }
    static Value s(std::string v) { return {Kind::String, 0, std::move(v)}; }
    void write(const std::string& key) const {
        KeyValueStore& store = KeyValueStore::instance();
        if (kind == Kind::Bool)
            store.setBool(key, number != 0);
        else if (kind == Kind::Int)
            store.setInt(key, static_cast<int>(number));
        else
            store.setString(key, text);
    }
};

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string classicBoard() {
    BoardCells cells;
    for (int i = 0; i < kNumTotalGems; ++i)
        cells[i] = (i % kBoardWidth / 2 + i / kBoardWidth) % kNumGemColours;  // pairs in rows
    return boardToString(cells);
}

std::string linesBoard() {
    GemTypeGrid grid = emptyGemTypeGrid();
    for (int x = 0; x < 5; ++x)
        grid[x][0] = x % 3;
    grid[7][7] = kGemAnyColour;
    return boardText(grid);
}

std::string blockMap() {
    GridColors colors;
    colors.fill(kNoSquare);
    for (int x = 0; x < 6; ++x)
        colors[gridIndex(x, 0)] = x % kBlockColorCount;
    return blockMapText(colors);
}

// A good store: a classic run to resume, a lines game and a block game in progress, settings.
const std::vector<std::pair<std::string, Value>>& goodStore() {
    static const std::vector<std::pair<std::string, Value>> values = {
        {"score", Value::i(1200)},
        {"lasc", Value::i(1200)},
        {"highscore", Value::i(9000)},
        {"prop", Value::i(45)},
        {"ml", Value::i(4)},
        {"adCount", Value::i(0)},
        {"SessionCoinsRewardCount", Value::i(1)},
        {"music", Value::b(true)},
        {"sound", Value::b(false)},
        {"notify", Value::b(false)},
        {"singleTap", Value::b(true)},
        {"appLang", Value::s("en")},
        {"adt", Value::i(1'699'990'000)},
        {"saved", Value::b(true)},
        {"stage", Value::i(2)},
        {"board", Value::s(classicBoard())},
        {"fail", Value::b(false)},
        {"stageInitScore", Value::i(1000)},
        {"newHighScoreAwarded", Value::b(true)},
        {"g5_score", Value::i(60)},
        {"g5_highscore", Value::i(300)},
        {"g5_hasShowBreak", Value::b(false)},
        {"g5_board", Value::s(linesBoard())},
        {"g5_first", Value::b(false)},
        {"g5_prop", Value::i(10)},
        {"g5_ml", Value::i(0)},
        {"g1010_highscore", Value::i(250)},
        {"g1010_shownbreakrecord", Value::b(true)},
        {"g1010_savescore", Value::i(40)},
        {"g1010_savedmap", Value::s(blockMap())},
        {"g1010_savednextblock_0", Value::s("13,4")},
        {"g1010_savednextblock_1", Value::s("0,2")},
        {"g1010_savednextblock_2", Value::s("")},
    };
    return values;
}

const std::vector<std::pair<std::string, Value>>& damagedValues() {
    static const std::vector<std::pair<std::string, Value>> values = {
        {"empty", Value::s("")},
        {"negative", Value::i(-1)},
        {"smallest int", Value::i(INT_MIN)},
        {"largest int", Value::i(INT_MAX)},
        {"not digits", Value::s("abc,x;-,?")},
        {"99 numbers", Value::s(repeat("1,", 99))},
        {"101 characters", Value::s(repeat("3", 101))},
        {"1 MB", Value::s(repeat("2,", 512 * 1024))},
        {"embedded NUL", Value::s(std::string("1,\0,2,3\0x", 9))},
        {"a bool", Value::b(true)},
    };
    return values;
}

std::string modeOf(const std::string& key) {
    if (key.rfind("g5_", 0) == 0)
        return "lines";
    if (key.rfind("g1010_", 0) == 0)
        return "block";
    return "classic";
}

std::vector<std::string> keysOfMode(const std::string& mode) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : goodStore()) {
        if (modeOf(key) == mode)
            keys.push_back(key);
    }
    return keys;
}

bool isInt(const std::string& key) {
    KeyValueStore& store = KeyValueStore::instance();
    return store.has(key) && store.getInt(key, -7) == store.getInt(key, 7);
}

std::string text(const std::string& key) {
    return KeyValueStore::instance().getString(key, "\x01");
}

// What is wrong with the mode's saved game; empty when the game could have written it.
std::string badSave(const std::string& mode) {
    if (mode == "classic") {
        for (const char* key : {"score", "stage", "highscore"}) {
            if (!isInt(key))
                return std::string(key) + " is not a number";
        }
        if (KeyValueStore::instance().getInt("stage", -1) < 0)
            return "a negative stage";
        const std::string board = text("board");
        if (!board.empty() && boardToString(boardFromString(board)) != board)
            return "a board text the game does not write";
    } else if (mode == "lines") {
        if (!isInt("g5_score"))
            return "g5_score is not a number";
        const std::string board = text("g5_board");
        if (board.empty())
            return {};
        GemTypeGrid grid = emptyGemTypeGrid();
        const std::vector<int> tokens = boardTextTokens(board);
        for (int code = 0; code < static_cast<int>(tokens.size()); ++code)
            grid[code % kLinesBoardSize][code / kLinesBoardSize] = tokens[code];
        if (tokens.size() != kBoardTextTokens || boardText(grid) != board)
            return "a board text the game does not write";
    } else {
        if (!isInt("g1010_savescore"))
            return "g1010_savescore is not a number";
        const std::string map = text("g1010_savedmap");
        const auto colors = parseBlockMapText(map);
        if (!map.empty() && (!colors || blockMapText(*colors) != map))
            return "a map text the game does not write";
        for (int slot = 0; slot < 3; ++slot) {
            const std::string piece = text("g1010_savednextblock_" + std::to_string(slot));
            const auto parsed = parseBlockPieceText(piece);
            if (!piece.empty() &&
                (!parsed || blockPieceText(parsed->shapeIndex, parsed->colorIndex) != piece))
                return "tray slot " + std::to_string(slot) +
                       " holds a text the game does not write";
        }
    }
    return {};
}

// A folder for the store on tmpfs where there is one: the modes flush the store after their
// saves, and on a disk shared with other builds every flush waits.
struct StoreFolder {
    std::filesystem::path path;
    StoreFolder() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "damaged-store-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~StoreFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TEST(DamagedStore, EveryModePlaysAndSavesWhateverOneOfItsKeysHolds) {
    StoreFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string path = (folder.path / "store.sqlite").string();
    for (const auto& [key, good] : goodStore()) {
        for (const auto& [damage, value] : damagedValues()) {
            SCOPED_TRACE(key + " holds " + damage);
            const std::string mode = modeOf(key);
            std::map<std::string, std::string> otherModes;
            KeyValueStore::open(path);
            for (const auto& [k, v] : goodStore())
                v.write(k);
            value.write(key);
            for (const char* other : {"classic", "lines", "block"}) {
                if (other != mode)
                    otherModes[other] = describeSavedGame(keysOfMode(other));
            }
            KeyValueStore::close();

            AutoplayOptions o;
            o.mode = mode;
            // Long enough for a game that a damaged value ends at once to end and start again.
            o.seconds = 25;
            o.games = 1000;
            o.backgroundEvery = 10;  // the classic mode saves its run then
            o.store = path;
            o.resources = PROJECT_RESOURCES_DIR;
            Autoplayer player(o);
            const AutoplayResult result = player.run();
            for (const std::string& fault : result.faults)
                ADD_FAILURE() << fault;
            EXPECT_GT(result.moves, 0) << "no move was made";
            EXPECT_EQ(badSave(mode), "");
            for (const auto& [k, v] : goodStore())
                EXPECT_TRUE(KeyValueStore::instance().has(k)) << k << " was lost";
            for (const auto& [other, saved] : otherModes)
                EXPECT_EQ(describeSavedGame(keysOfMode(other)), saved) << other << " was touched";
        }
    }
}

}  // namespace
