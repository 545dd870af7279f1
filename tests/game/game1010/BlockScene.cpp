#include "BlockScene.h"

#include <algorithm>

namespace block_test {

std::string mapText(const std::vector<MapCell>& cells) {
    std::string text(100, 'x');
    for (const MapCell& c : cells)
        text[10 * c.y + c.x] = static_cast<char>('0' + c.color);
    return text;
}

std::string fullMapExcept(const std::vector<std::pair<int, int>>& holes, int color) {
    std::string text(100, static_cast<char>('0' + color));
    for (const auto& [x, y] : holes)
        text[10 * y + x] = 'x';
    return text;
}

}  // namespace block_test
