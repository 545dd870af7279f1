/*
 * Plays the block mode by looking at the running screen anew in every call, so no pointer to a
 * layer is kept between frames. A move lists the placements the layer accepts, draws one at random
 * and drags the piece there in three touches. When the running screen is not this mode's layer,
 * the queries answer false, 0 or no problem.
 */
#include "BlockPlayer.h"

#include <vector>

#include "AutoplayTouch.h"
#include "Game1010/Block1010.h"
#include "Game1010/Game1010Layer.h"
#include "NoCoinsLayout.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Sprite.h"

namespace {

// Holds a bare pointer into the tray, so it is good only within the move that built it.
struct Placement {
    Block1010* piece;
    int x, y;
};

}  // namespace

Game1010Layer* BlockPlayer::layer() const {
    return dynamic_cast<Game1010Layer*>(runningScreen());
}

bool BlockPlayer::finish(AutoplayTouch& touch) {
    // The fail dialog's confirm button starts a new game.
    NoCoinsLayout* dialog = findInRunningScene<NoCoinsLayout>();
    if (!dialog || !dialog->isRunning() || !dialog->getConfirmButton())
        return false;
    touch.tap(dialog->getConfirmButton());
    return true;
}

bool BlockPlayer::isOver() const {
    Game1010Layer* l = layer();
    return l && l->isGameOver();
}

// An empty tray counts as busy, as do a clearing and a drag, so no move is tried then.
bool BlockPlayer::isIdle() const {
    Game1010Layer* l = layer();
    return l && !l->isClearing() && !l->getDraggingBlock() && l->getTray() &&
           l->getTray()->getChildrenCount() > 0;
}

int BlockPlayer::score() const {
    Game1010Layer* l = layer();
    return l ? l->getScore() : 0;
}

bool BlockPlayer::move(AutoplayTouch& touch) {
    Game1010Layer* l = layer();
    if (!l || !l->getTray() || !l->getGrid())
        return false;
    std::vector<Placement> fits;
    for (const auto& child : l->getTray()->getChildren()) {
        auto* piece = dynamic_cast<Block1010*>(child.get());
        if (!piece)
            continue;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                if (!l->isInvalidBlockPos(piece, x, y))
                    fits.push_back({piece, x, y});
            }
        }
    }
    if (fits.empty())
        return false;
    const Placement p =
        fits[std::uniform_int_distribution<std::size_t>(0, fits.size() - 1)(choices_)];

    // Take the piece by the middle of its grab area, then move the finger so that the lifted
    // piece's lower left corner lies just inside the chosen cell.
    engine::Layer* tray = l->getTray();
    const engine::Rect box = p.piece->getTouchBox();
    const engine::Vec2 from = tray->convertToWorldSpace({box.midX(), box.midY()});
    touch.press(from);
    // The press has already run its frame, so the layer shows whether it took this piece. If not,
    // the finger is lifted again and no move is counted.
    if (l->getDraggingBlock() != p.piece) {
        touch.release(from);
        return false;
    }
    // Measured after the press, because the piece may have been lifted by it.
    const engine::Vec2 corner = tray->convertToWorldSpace(p.piece->getBoundingBox().origin);
    // Cells are 32 units wide: cell (3, 5) gives the point (99, 163) in the grid.
    const engine::Vec2 target =
        l->getGrid()->convertToWorldSpace({32.0f * p.x + 3, 32.0f * p.y + 3});
    // The finger moves by what the corner lacks: a corner at (40, 50) and a target at (99, 163)
    // shift it by (59, 113).
    const engine::Vec2 to = from + (target - corner);
    touch.moveTo(to);
    touch.release(to);
    return true;
}

std::string BlockPlayer::invariantProblem() const {
    Game1010Layer* l = layer();
    if (!l)
        return {};
    if (!l->viewMatchesModel())
        return "the block grid and the squares drawn disagree";
    int pieces = 0;
    if (l->getTray()) {
        for (const auto& child : l->getTray()->getChildren())
            pieces += dynamic_cast<const Block1010*>(child.get()) != nullptr;
    }
    if (pieces > 3)
        return "the tray holds " + std::to_string(pieces) + " pieces";
    return {};
}

std::vector<std::string> BlockPlayer::savedKeys() const {
    return {"g1010_highscore",       "g1010_shownbreakrecord", "g1010_savescore",
            "g1010_savedmap",        "g1010_savednextblock_0", "g1010_savednextblock_1",
            "g1010_savednextblock_2"};
}
