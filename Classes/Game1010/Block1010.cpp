/*
 * Builds a piece in stages: the constructor sizes an all-gap box, the owner fills in cells and
 * colour, and set() turns those into child pictures. The pictures are made from the values at that
 * moment, so a later setCell() or setColorIndex() does not change the look.
 */
#include "Game1010/Block1010.h"

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

using engine::RefPtr;

std::string blockColorFrameName(int colorIndex) {
    return "syms/" + std::to_string(colorIndex) + ".png";
}

RefPtr<Block1010> Block1010::create(int columnCount, int rowCount) {
    return engine::makeRef<Block1010>(columnCount, rowCount);
}

Block1010::Block1010(int columnCount, int rowCount) {
    box_.columnCount = columnCount;
    box_.rowCount = rowCount;
    box_.cells.assign(columnCount, std::vector<int>(rowCount, 0));
}

void Block1010::set() {
    setContentSize({kCellSize * box_.columnCount, kCellSize * box_.rowCount});
    setAnchorPoint({0.5f, 0.5f});
    const std::string frame = blockColorFrameName(colorIndex_);
    for (int x = 0; x < box_.columnCount; ++x) {
        for (int y = 0; y < box_.rowCount; ++y) {
            if (!box_.at(x, y))
                continue;
            auto square = engine::Sprite::createWithFrameName(frame);
            square->setAnchorPoint({0.5f, 0.5f});
            // The cell's centre, from the box's lower left corner: cell (2, 0) lands at (80, 16).
            square->setPosition(kCellSize * x + kCellSize / 2, kCellSize * y + kCellSize / 2);
            addChild(square);
        }
    }
}

// Scaling moves the edges but not the centre, so a small piece keeps a full-size grab area.
engine::Rect Block1010::getTouchBox() const {
    const engine::Rect bounds = getBoundingBox();
    return {bounds.midX() - kTouchBoxSize / 2, bounds.midY() - kTouchBoxSize / 2, kTouchBoxSize,
            kTouchBoxSize};
}
