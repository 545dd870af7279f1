/*
 * Builds the 100-character grid texts that the tests store as a saved game: a digit is a square's
 * colour, an x an empty cell.
 */
#include "BlockScene.h"

#include <algorithm>

#include "Game1010/BlockSaveText.h"

namespace block_test {

std::string mapText(const std::vector<MapCell>& cells) {
    std::string text(100, 'x');
    for (const MapCell& c : cells)
        text[mapTextIndex(c.x, c.y)] = static_cast<char>('0' + c.color);
    return text;
}

std::string fullMapExcept(const std::vector<std::pair<int, int>>& holes, int color) {
    std::string text(100, static_cast<char>('0' + color));
    for (const auto& [x, y] : holes)
        text[mapTextIndex(x, y)] = 'x';
    return text;
}

std::string crowdedMap(int color) {
    std::vector<std::pair<int, int>> holes{{1, 0}, {0, 1}};
    // With i from 0 to 9, each row and column has a hole, so no line is complete.
    for (int i = 0; i < 10; ++i)
        holes.push_back({i, i});
    return fullMapExcept(holes, color);
}

}  // namespace block_test
