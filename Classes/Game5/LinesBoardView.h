#pragma once
// The lines board as drawn: one ball picture (GemSprite) per occupied cell of a LinesBoard, found
// by cell. It holds no game state: the scene changes the model and makes the same change here,
// and showsBoard tells whether the pictures still tell the model's board.
#include <array>

#include "Game5/GemSprite.h"
#include "Game5/LinesBoard.h"
#include "engine/scene/Node.h"

class LinesBoardView {
  public:
    // The node the pictures go into, the scene's board node. Set before any ball is drawn.
    void setNode(engine::Node* node) { node_ = node; }

    // The picture of the ball at `p`; null for an empty cell or one off the board.
    GemSprite* at(GemPoint p) const;
    // A picture of `type` standing at the centre of `p`; false (nothing drawn) when the sheet
    // has none.
    bool add(GemPoint p, int type);
    // The picture at `p` leaves the node and is discarded.
    void remove(GemPoint p);
    // The picture at `from` stands for `to` from now on; it stays where it is drawn until the
    // caller walks it there. Returns it (null when `from` had none); onto its own cell it stays.
    GemSprite* move(GemPoint from, GemPoint to);

    // True when the pictures show exactly `board`: a picture of the right type for every ball
    // and for nothing else, each knowing its cell and held by the node, and no other ball picture
    // in the node. With `atRest` every picture also stands at its cell's centre (false while a
    // ball walks).
    bool showsBoard(const LinesBoard& board, bool atRest) const;

  private:
    engine::Node* node_ = nullptr;  // the scene's, which outlives the view's use of it
    // Indexed [x][y]. Counted as well as held by node_, so a picture that left the node some
    // other way stays readable and showsBoard can tell.
    std::array<std::array<engine::RefPtr<GemSprite>, kLinesBoardSize>, kLinesBoardSize> balls_;
};
