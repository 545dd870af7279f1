#pragma once
// A board without nodes for the rule tests: pictures are numbered positions, landing sounds are
// counted per frame, and rand() plays a script.
#include <array>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "SeededRandom.h"
#include "classic/ClassicBoard.h"

// The board's state behind its back: to show what the move search's cache does not see, and to
// break the invariants one at a time.
struct ClassicBoardTestAccess {
    static std::array<int, kNumTotalGems>& cells(ClassicBoard& board) { return board.boardTypes_; }
    static std::array<int, kNumTotalGems>& pictures(ClassicBoard& board) {
        return board.boardSprites_;
    }
    static std::array<int, kBoardWidth>& heights(ClassicBoard& board) {
        return board.columnHeights_;
    }
    static int& activeColumns(ClassicBoard& board) { return board.activeColumns_; }
};

namespace classic_tests {

// Where a picture was placed, in board units.
struct Spot {
    float x = 0, y = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Spot& s) {
        return out << "(" << s.x << ", " << s.y << ")";
    }
};

struct FakePictures : BoardPictures {
    struct Picture {
        int colour;
        Spot position;
    };
    std::vector<Picture> pictures;
    std::vector<int> landingSounds;  // variants, in order

    int addStarPicture(int colour, float x, float y) override {
        pictures.push_back({colour, {x, y}});
        return static_cast<int>(pictures.size()) - 1;
    }
    void placePicture(int picture, float x, float y) override {
        pictures.at(picture).position = {x, y};
    }
    void playLandingSound(int variant) override { landingSounds.push_back(variant); }
};

// The same numbers on every machine: a 31-bit linear congruential sequence.
using Lcg = testing_support::Lcg31;

// rand() values: the script first, then 0.
struct ScriptedRandom {
    std::deque<int> values;
    int calls = 0;
    int operator()() {
        ++calls;
        if (values.empty())
            return 0;
        int v = values.front();
        values.pop_front();
        return v;
    }
};

// The rand() value whose colour draw floor(r * 5) gives `colour`.
constexpr int randForColour(int colour) {
    return static_cast<int>((2147483648.0 / 5) * colour) + 1;
}

// A board drawn from rows given top row first, one character a cell: '0'..'4' a star, '.'
// empty. Every star gets a picture placed at its cell.
struct TestBoard {
    FakePictures pictures;
    ScriptedRandom random;
    ClassicBoard board{&pictures, [this] { return random(); }};

    explicit TestBoard(const std::vector<std::string>& rowsTopFirst = {}) {
        const int rows = static_cast<int>(rowsTopFirst.size());
        for (int r = 0; r < rows; ++r) {
            const std::string& line = rowsTopFirst[rows - 1 - r];
            for (int c = 0; c < static_cast<int>(line.size()); ++c) {
                if (line[c] == '.')
                    continue;
                int colour = line[c] - '0';
                board.stackStar(c, colour, pictures.addStarPicture(colour, c * 32.0f, r * 32.0f));
            }
        }
        board.finishFill();
    }

    // The per-frame sub-steps as the scene runs them.
    void frame() {
        board.removeMarkedGems();
        board.fillStep();
        board.closeEmptyColumns();
        board.fallStep();
    }

    // Rows top first, as given to the constructor ('.' for empty, '*' for pending).
    std::vector<std::string> rows(int count) const {
        std::vector<std::string> out;
        for (int r = count - 1; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < kBoardWidth; ++c) {
                int v = board.getGemType(c, r);
                line += v >= 0 ? static_cast<char>('0' + v) : (v == kCellEmpty ? '.' : '*');
            }
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace classic_tests
