#pragma once
// One ball's picture on the lines board: a picture of the sheet "syms.plist" (frame
// "syms/<type>.png") with its type and cell, which it takes from the board model (LinesBoard.h).
// Placed balls are held by the board's node and by the view that finds them by cell
// (LinesBoardView.h).
#include <cstdint>

#include "Game5/GemPoint.h"
#include "Game5/GemTypes.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// The centre of a cell in the board node's coordinates.
engine::Vec2 gemPointToBoardPosition(GemPoint p);

class GemSprite : public engine::Sprite {
  public:
    // The tag of the endless wiggle of a selected ball.
    static constexpr int kWiggleTag = 1001;
    static constexpr float kWiggleAngle = 20;       // degrees
    static constexpr float kWiggleTurnTime = 0.2f;  // seconds per turn

    // A ball of `type`, or null when the frame cache has no picture for it.
    static engine::RefPtr<GemSprite> create(int type);
    // The frame cache has the picture of `type`: a ball of it can be shown.
    static bool hasPicture(int type);
    // A type drawn through arc4random: r = draw mod 100; 99 gives type 12, 96 .. 98 type 11,
    // and below that a second draw picks a colour (mod 5): 96 % colours, 3 % and 1 % jokers.
    static int randomType();

    GemSprite() = default;
    // Takes the picture of `type`; false (the ball stays empty) when there is none.
    bool init(int type);

    int getType() const { return type_; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    GemPoint getGemPoint() const { return {x_, y_}; }
    // Stores the cell only; the caller positions the picture.
    void setGemPoint(GemPoint p);
    bool canMatch(int colour) const { return gemTypeCanMatch(type_, colour); }

    // Acts only on a change. Selecting starts the wiggle (tag 1001: to 20 degrees, back, to -20,
    // back, 0.2 s each, forever) and shows the brighter selected picture where the sheet has
    // one; deselecting stops it and turns the ball upright again.
    void selected(bool on);
    bool isSelected() const { return selected_; }

  private:
    int type_ = kNoGem;
    int x_ = 0;
    int y_ = 0;
    bool selected_ = false;
};
