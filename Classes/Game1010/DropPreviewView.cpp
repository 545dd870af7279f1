/*
 * Draws a preview as sprites under one node placed beside the grid picture. Without a grid that
 * has a parent, node_ stays null and both show and clear do nothing.
 */
#include "Game1010/DropPreviewView.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr float kCell = 32;  // design units of a grid cell

engine::Vec2 cellCentre(int x, int y) {
    return {(x + 0.5f) * kCell, (y + 0.5f) * kCell};
}

}  // namespace

DropPreviewView::DropPreviewView(engine::Node* grid) {
    if (!grid || !grid->getParent())
        return;
    grid_ = grid;
    node_ = engine::Node::create();
    node_->setName(kNodeName);
    grid->getParent()->addChild(node_, grid->getLocalZOrder() + kZAboveGrid);
}

void DropPreviewView::addPicture(const char* file, const char* name, int x, int y) {
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create(file);
    picture->setName(name);
    // node_ is the grid's sibling, so the centre, (80, 16) for cell (2, 0), goes through world
    // space and the grid's scale is copied.
    picture->setPosition(node_->convertToNodeSpace(grid_->convertToWorldSpace(cellCentre(x, y))));
    picture->setScale(grid_->getScale());
    node_->addChild(picture);
}

void DropPreviewView::clear() {
    if (node_)
        node_->removeAllChildren();
}

void DropPreviewView::show(const DropPreview& preview) {
    // Before the accepted test, so that a refused drop also wipes the previous pictures.
    clear();
    if (!node_ || !preview.accepted)
        return;
    for (int row : preview.rows) {
        for (int x = 0; x < kGridSize; ++x)
            addPicture("images/drop_line.png", kLineName, x, row);
    }
    for (int col : preview.columns) {
        for (int y = 0; y < kGridSize; ++y)
            addPicture("images/drop_line.png", kLineName, col, y);
    }
    // Added last, so the outlines are drawn over the glow.
    for (const GridCell& cell : preview.cells)
        addPicture("images/drop_cell.png", kCellName, cell.x, cell.y);
}
