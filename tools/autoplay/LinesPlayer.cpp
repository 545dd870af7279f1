#include "LinesPlayer.h"

#include <vector>

#include "AutoplayTouch.h"
#include "Game5/Game5Data.h"
#include "Game5/HelpLayer.h"
#include "Game5/PlayScene.h"
#include "NoCoinsLayout.h"

namespace {

engine::Vec2 cellCentre(const PlayScene* s, GemPoint p) {
    return s->getBoardNode()->convertToWorldSpace(
        {p.x * kLinesCellSize + kLinesCellSize / 2, p.y * kLinesCellSize + kLinesCellSize / 2});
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
    // What the moves so far have reached (a lost game clears the store at once).
    lastScore_ = Game5Data::getInstance()->getScore();
    lastLevel_ = Game5Data::getInstance()->getLevel();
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
    std::vector<Walk> walks;
    for (GemPoint from : balls) {
        for (GemPoint to : empty) {
            if (!s->getValidPath(from, to).empty())
                walks.push_back({from, to});
        }
    }
    if (walks.empty())
        return false;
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
