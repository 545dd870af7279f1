#pragma once
// The game-over presentation of the lines and block modes, run on the mode's screen.
//
// The picture "text/game-over.png" (named "gameOver") falls in from 100 units above the top edge
// to the centre of the window (2/3 s, overshooting and settling back), rests 1 s, grows to 1.5
// and shrinks to nothing (2/3 s each) and goes. Then a full-screen advertisement is shown when
// the host has one ready (its time stored as the last one's), and half a second later the
// confirm dialog asks with the text of "game_fail_content", answering `delegate`. Picture and
// dialog are children of `screen` at z-order 100, so they go with it.
//
// With the picture, the game's result falls in too: a band above it with the final score and
// the best ("gameOverScores"), which stays above the dialog's panel until the screen goes; and
// when the best was beaten in this game, a badge with the words "New record!" beside the
// picture ("newRecord") pops up as the picture settles and goes with it.
#include "engine/layout/Preparation.h"
#include "engine/scene/Node.h"
#include "screens/DialogDelegate.h"

struct GameOverResult {
    int score = 0;
    int best = 0;  // the best after this game
    // The game passed the best it began with. The modes raise the best as a score passes it,
    // so then `best` is `score`; a score that only drew level with an older best did not.
    bool passedBest = false;

    bool isNewRecord() const { return passedBest && score > 0; }
};

void showGameOver(engine::Node* screen, DialogDelegate* delegate, const GameOverResult& result);

// What a lost game leads to, read ahead while the show runs: the confirm dialog, then the
// mode's next game (`nextGame`: its layout, whose pictures are the running screen's, and what
// the new game opens over it). The mode keeps the request until it goes.
[[nodiscard]] engine::Preparation::Request prepareAfterGameOver(engine::ScreenAssets nextGame);
