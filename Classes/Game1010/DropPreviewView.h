#pragma once
// The drop preview drawn over the block grid while a piece is dragged: an outline on every cell
// the piece would take ("dropCell"), and a glow on every cell of the rows and columns it would
// complete ("dropLine"); nothing while the drop would be refused. The pictures are children of
// one node ("dropPreview") beside the grid picture, drawn just above it and its squares (the
// grid picture itself holds only the squares).
#include "Game1010/DropPreview.h"
#include "engine/scene/Node.h"

class DropPreviewView {
  public:
    // Draws over `grid` (the grid picture, whose 320 x 320 area holds the cells; it must have a
    // parent); null draws nothing.
    explicit DropPreviewView(engine::Node* grid = nullptr);

    // Shows `preview` in place of what was shown.
    void show(const DropPreview& preview);
    void clear();

    static constexpr const char* kNodeName = "dropPreview";
    static constexpr const char* kCellName = "dropCell";
    static constexpr const char* kLineName = "dropLine";
    // The preview's drawing order over the grid picture's, among the grid's siblings.
    static constexpr int kZAboveGrid = 1;

  private:
    void addPicture(const char* file, const char* name, int x, int y);

    engine::Node* grid_ = nullptr;       // not owned: the layer's grid picture
    engine::RefPtr<engine::Node> node_;  // held by the grid's parent too, while it lives
};
