#include "LinesPlayer.h"

#include <array>
#include <vector>

#include "AutoplayTouch.h"
#include "Game5/Game5Data.h"
#include "Game5/HelpLayer.h"
#include "Game5/LinesRules.h"
#include "Game5/PlayScene.h"
#include "NoCoinsLayout.h"

namespace {

engine::Vec2 cellCentre(const PlayScene* s, GemPoint p) {
    return s->getBoardNode()->convertToWorldSpace(
        {p.x * kLinesCellSize + kLinesCellSize / 2, p.y * kLinesCellSize + kLinesCellSize / 2});
}

// The empty cells a ball at `from` can walk to: those joined to it through empty cells, four
// directions (the same cells the scene's path search finds a path to).
std::array<std::array<bool, kLinesBoardSize>, kLinesBoardSize> reachableFrom(
    const GemTypeGrid& grid, GemPoint from) {
    std::array<std::array<bool, kLinesBoardSize>, kLinesBoardSize> seen{};
    std::vector<GemPoint> todo{from};
    while (!todo.empty()) {
        const GemPoint p = todo.back();
        todo.pop_back();
        for (GemPoint n : {GemPoint{p.x + 1, p.y}, GemPoint{p.x - 1, p.y}, GemPoint{p.x, p.y + 1},
                           GemPoint{p.x, p.y - 1}}) {
            if (validBoardXY(n.x, n.y) && !seen[n.x][n.y] && grid[n.x][n.y] == kNoGem) {
                seen[n.x][n.y] = true;
                todo.push_back(n);
            }
        }
    }
    return seen;
}

}  // namespace

PlayScene* LinesPlayer::scene() const {
    return dynamic_cast<PlayScene*>(runningScreen());
}

bool LinesPlayer::isOver() const {
    return scene() && findInRunningScene<NoCoinsLayout>() != nullptr;
}

bool LinesPlayer::isIdle() const {
    PlayScene* s = scene();
    return s && s->getBoardNode() && !s->isMoving();
}

bool LinesPlayer::move(AutoplayTouch& touch) {
    PlayScene* s = scene();
    if (!s)
        return false;
    // The help dialog of a first game waits for its close button (tag 0).
    if (HelpLayer* help = findInRunningScene<HelpLayer>()) {
        if (engine::Node* close = help->findDescendantByName("btnClose")) {
            touch.tap(close);
            return false;
        }
    }
    struct Walk {
        GemPoint from, to;
    };
    std::vector<GemPoint> balls, empty;
    for (int y = 0; y < kLinesBoardSize; ++y) {
        for (int x = 0; x < kLinesBoardSize; ++x)
            (s->gemAt({x, y}) ? balls : empty).push_back({x, y});
    }
    GemTypeGrid grid = emptyGemTypeGrid();
    for (GemPoint p : balls)
        grid[p.x][p.y] = s->gemAt(p)->getType();
    // A walk that completes a line when there is one (the most balls taken), else any walk.
    std::vector<Walk> walks;
    std::size_t bestTaken = 0;
    for (GemPoint from : balls) {
        const auto reach = reachableFrom(grid, from);
        for (GemPoint to : empty) {
            if (!reach[to.x][to.y])
                continue;
            GemTypeGrid after = grid;
            after[to.x][to.y] = after[from.x][from.y];
            after[from.x][from.y] = kNoGem;
            const std::size_t taken = findLinesToRemove(after).size();
            if (taken > bestTaken) {
                walks.clear();
                bestTaken = taken;
            }
            if (taken == bestTaken)
                walks.push_back({from, to});
        }
    }
    if (walks.empty())
        return false;
    // What the moves so far have reached, read while the game goes on: a lost game clears its
    // store at once, before its fail dialog comes.
    lastScore_ = Game5Data::getInstance()->getScore();
    lastLevel_ = Game5Data::getInstance()->getLevel();
    const Walk w = walks[std::uniform_int_distribution<std::size_t>(0, walks.size() - 1)(choices_)];
    touch.tap(cellCentre(s, w.from));
    touch.tap(cellCentre(s, w.to));
    return true;
}

bool LinesPlayer::finish(AutoplayTouch& touch) {
    NoCoinsLayout* dialog = findInRunningScene<NoCoinsLayout>();
    if (!dialog || !dialog->isRunning() || !dialog->getConfirmButton())
        return false;
    touch.tap(dialog->getConfirmButton());
    lastScore_ = lastLevel_ = 0;
    return true;
}

std::string LinesPlayer::invariantProblem() const {
    PlayScene* s = scene();
    if (!s || !s->getBoardNode() || s->viewMatchesModel())
        return {};
    return "the lines board and the balls drawn disagree";
}

std::vector<std::string> LinesPlayer::savedKeys() const {
    return {"g5_score", "g5_highscore", "g5_hasShowBreak", "g5_board", "g5_first"};
}
