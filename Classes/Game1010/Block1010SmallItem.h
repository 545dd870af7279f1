#pragma once
// One unit square on the block grid: a picture of its colour's frame, centred on its cell. It
// draws one occupied cell of the layer's BlockGrid and follows it. A child of the grid picture,
// which owns it; the layer's table of squares only points at it.
#include "engine/scene/Sprite.h"

class Block1010SmallItem : public engine::Sprite {
  public:
    // A square of colour `colorIndex`; null when the colour has no frame.
    static engine::RefPtr<Block1010SmallItem> create(int colorIndex);
    // Shows the colour's frame; false (and the square stays empty) when it has none.
    bool init(int colorIndex);

    int getColorIndex() const { return colorIndex_; }
    int getGridX() const { return gridX_; }
    int getGridY() const { return gridY_; }
    void setGridPosition(int x, int y) {
        gridX_ = x;
        gridY_ = y;
    }
    // Set once the square's fade has started, when the grid marked its cell fading.
    bool isRemoving() const { return isRemoving_; }
    void setRemoving(bool removing) { isRemoving_ = removing; }

  private:
    int colorIndex_ = 0;
    int gridX_ = 0;  // column 0 to 9
    int gridY_ = 0;  // row 0 to 9
    bool isRemoving_ = false;
};
