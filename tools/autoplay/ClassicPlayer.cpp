#include "ClassicPlayer.h"

#include <vector>

#include "AutoplayTouch.h"
#include "GameScene.h"
#include "classic/BoardConstants.h"
#include "classic/ClassicKeys.h"
#include "engine/scene/PushButton.h"
#include "services/GameData.h"
#include "services/SaturatingMath.h"

GameScene* ClassicPlayer::scene() const {
    return dynamic_cast<GameScene*>(runningScreen());
}

namespace {

// The continue offer, shown only after a failed stage (a passed one goes on to the next).
engine::Node* continueOffer(GameScene* s) {
    engine::Node* offer = s ? s->findDescendantByName("layerContinue") : nullptr;
    return offer && offer->isVisible() ? offer : nullptr;
}

}  // namespace

bool ClassicPlayer::isOver() const {
    GameScene* s = scene();
    return s && s->isGameOver() && continueOffer(s);
}

bool ClassicPlayer::isIdle() const {
    GameScene* s = scene();
    return s && !s->isGameOver() && s->board().isBoardFull() && s->board().isSettled();
}

int ClassicPlayer::score() const {
    GameScene* s = scene();
    return s ? s->getScore() : 0;
}

int ClassicPlayer::stage() const {
    GameScene* s = scene();
    return s ? saturatingAdd(s->getStage(), 1) : 0;  // a stored stage may be the largest int
}

bool ClassicPlayer::move(AutoplayTouch& touch) {
    GameScene* s = scene();
    engine::Node* board = s ? s->getChildByName("gameLayer") : nullptr;
    // The board is sought among the direct children first, then in the whole tree.
    if (!board)
        board = s ? s->findDescendantByName("gameLayer") : nullptr;
    if (!board)
        return false;
    // One cell of each group of two or more, so that big groups are not favoured.
    std::vector<int> choices;
    std::vector<bool> seen(kNumTotalGems, false);
    for (int index = 0; index < kNumTotalGems; ++index) {
        const int col = index % kBoardWidth, row = index / kBoardWidth;
        if (seen[index] || s->getGemType(col, row) < 0)
            continue;
        // Marking the whole group as seen means it enters the choices once, under its lowest
        // index. A negative type is skipped above as a cell with nothing to tap.
        std::vector<int> group;
        s->findConnectedGems(group, col, row);
        for (int member : group)
            seen[member] = true;
        if (group.size() >= 2)
            choices.push_back(index);
    }
    if (choices.empty())
        return false;
    const int index =
        choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(choices_)];
    // Cells are numbered row by row: index kBoardWidth + 2 is column 2, row 1, with its centre at
    // 2.5 and 1.5 gem sizes.
    const engine::Vec2 centre =
        board->convertToWorldSpace({(index % kBoardWidth) * kGemSize + kGemSize / 2.0f,
                                    (index / kBoardWidth) * kGemSize + kGemSize / 2.0f});
    touch.tap(centre);
    if (!GameData::getInstance()->isSingleTap())
        touch.tap(centre);  // the first tap only marks the group
    return true;
}

bool ClassicPlayer::finish(AutoplayTouch& touch) {
    GameScene* s = scene();
    engine::Node* offer = s ? s->findDescendantByName("layerContinue") : nullptr;
    auto* newGame =
        s ? dynamic_cast<engine::PushButton*>(s->findDescendantByName("btnNewGame")) : nullptr;
    // False makes the autoplayer step a frame and ask again, until both the offer and its button
    // are visible.
    if (!offer || !offer->isVisible() || !newGame || !newGame->isVisible())
        return false;
    touch.tap(newGame);
    return true;
}

std::string ClassicPlayer::invariantProblem() const {
    GameScene* s = scene();
    // The end show takes the pictures of the stars left away on purpose.
    if (!s || s->isGameOver() || s->boardIsConsistent())
        return {};
    return "the classic board and its pictures disagree (stage " + std::to_string(stage()) + ")";
}

std::vector<std::string> ClassicPlayer::savedKeys() const {
    // The run's own keys, then the shared values that a run changes with them (scores, coins,
    // the furthest stage, the run's video counters, the advertisement's time).
    return {kSavedKey,
            kStageKey,
            kBoardKey,
            kFailKey,
            kStageInitScoreKey,
            kNewHighScoreAwardedKey,
            "score",
            "lasc",
            "highscore",
            "prop",
            "ml",
            "adCount",
            "SessionCoinsRewardCount",
            "adt"};
}
