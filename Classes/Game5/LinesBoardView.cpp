/*
 * Finds each drawn ball by its cell through an array, while the board node holds the same pictures
 * as children. The model is not changed here, so the caller has to make each change in both. The
 * node must be set first, since add refuses without one.
 */
#include "Game5/LinesBoardView.h"

#include <utility>

GemSprite* LinesBoardView::at(GemPoint p) const {
    return validBoardXY(p.x, p.y) ? balls_[p.x][p.y].get() : nullptr;
}

bool LinesBoardView::add(GemPoint p, int type) {
    if (!validBoardXY(p.x, p.y) || !node_)
        return false;
    engine::RefPtr<GemSprite> gem = GemSprite::create(type);
    if (!gem)
        return false;
    // The old picture goes only once the new one exists, so a failed creation leaves the cell as
    // it was.
    remove(p);
    gem->setGemPoint(p);
    gem->setPosition(gemPointToBoardPosition(p));
    node_->addChild(gem);
    balls_[p.x][p.y] = gem;
    return true;
}

void LinesBoardView::remove(GemPoint p) {
    if (GemSprite* gem = at(p)) {
        gem->removeFromParent();
        balls_[p.x][p.y] = nullptr;
    }
}

GemSprite* LinesBoardView::move(GemPoint from, GemPoint to) {
    GemSprite* gem = at(from);
    if (!gem || !validBoardXY(to.x, to.y))
        return nullptr;
    if (from == to)
        return gem;  // remove(to) would drop the last count of the picture being moved
    remove(to);
    balls_[to.x][to.y] = std::move(balls_[from.x][from.y]);
    gem->setGemPoint(to);
    return gem;
}

bool LinesBoardView::showsBoard(const LinesBoard& board, bool atRest) const {
    int drawn = 0;
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            const GemPoint p{x, y};
            const GemSprite* gem = balls_[x][y].get();
            if (!gem) {
                if (board.hasBall(p))
                    return false;
                continue;
            }
            if (gem->getType() != board.typeAt(p) || gem->getGemPoint() != p || !node_ ||
                gem->getParent() != node_)
                return false;
            if (atRest && gem->getPosition() != gemPointToBoardPosition(p))
                return false;
            ++drawn;
        }
    }
    // Each picture counted in drawn is known to be in the node, so a higher count here means a
    // stray one: 30 drawn and 31 in the node gives false.
    int inNode = 0;
    if (node_) {
        for (const auto& child : node_->getChildren())
            inNode += dynamic_cast<const GemSprite*>(child.get()) ? 1 : 0;
    }
    return inNode == drawn;
}
