/*
 * Makes one grid square from its colour's picture. create() hands the square out only if init()
 * found the frame, so callers must check for null before placing it in the grid.
 */
#include "Game1010/Block1010SmallItem.h"

#include "Game1010/Block1010.h"
#include "engine/render/FrameCatalog.h"

engine::RefPtr<Block1010SmallItem> Block1010SmallItem::create(int colorIndex) {
    auto item = engine::makeRef<Block1010SmallItem>();
    if (!item->init(colorIndex))
        return nullptr;
    return item;
}

bool Block1010SmallItem::init(int colorIndex) {
    auto frame = engine::FrameCatalog::instance().frame(blockColorFrameName(colorIndex));
    if (!frame)
        return false;
    setSpriteFrame(frame);
    setAnchorPoint({0.5f, 0.5f});
    colorIndex_ = colorIndex;
    isRemoving_ = false;
    return true;
}
