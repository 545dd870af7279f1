#pragma once
// A piece of the block mode: a plain node whose children are its unit pictures, one per cell of
// its box. Its content size is the box (32 units a cell) and its anchor the box's centre, so its
// position is the centre of the box. Pieces are children of the tray node; only their position
// and scale change once set() has run.
#include "Game1010/BlockShapes.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class Block1010 : public engine::Node {
  public:
    static constexpr float kCellSize = 32;
    // The grab area is this square whatever the shape and scale.
    static constexpr float kTouchBoxSize = 60;

    // A piece with room for columnCount x rowCount cells, all gaps until filled.
    static engine::RefPtr<Block1010> create(int columnCount, int rowCount);
    Block1010(int columnCount, int rowCount);

    // Builds the look from the cells and the colour: the content size, the centred anchor and
    // one picture of the colour's frame at each cell's centre. Called once.
    void set();

    // A 60 x 60 square centred on the centre of the current bounding box, in the parent's space.
    engine::Rect getTouchBox() const;

    int getRowStartX(int y) const { return box_.rowStartX(y); }
    int getRowEndX(int y) const { return box_.rowEndX(y); }
    int getColumnStartY(int x) const { return box_.columnStartY(x); }
    int getColumnEndY(int x) const { return box_.columnEndY(x); }

    // columnCount, rowCount and cells[x][y].
    const BlockCells& box() const { return box_; }
    int getColumnCount() const { return box_.columnCount; }
    int getRowCount() const { return box_.rowCount; }
    void setCell(int x, int y, int value) { box_.cells[x][y] = value; }

    int getShapeIndex() const { return shapeIndex_; }
    void setShapeIndex(int index) { shapeIndex_ = index; }
    int getTrayIndex() const { return trayIndex_; }
    void setTrayIndex(int index) { trayIndex_ = index; }
    int getColorIndex() const { return colorIndex_; }
    void setColorIndex(int index) { colorIndex_ = index; }

  private:
    BlockCells box_;
    int shapeIndex_ = 0;  // entry of kBlockShapes
    int trayIndex_ = 0;   // tray slot 0, 1 or 2
    int colorIndex_ = 0;  // 0 to 4
};

// The frame that draws colour n: "syms/<n>.png".
std::string blockColorFrameName(int colorIndex);
