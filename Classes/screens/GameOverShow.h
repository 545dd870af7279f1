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
#include "engine/scene/Node.h"
#include "screens/DialogDelegate.h"

struct GameOverResult {
    int score = 0;
    // The best after this game. The modes raise it as soon as a score passes it, so a best equal
    // to a score above 0 was set by this game (a score that only drew level with an older best
    // reads the same; the modes keep no other trace of the best a game began with).
    int best = 0;

    bool isNewRecord() const { return score > 0 && score >= best; }
};

void showGameOver(engine::Node* screen, DialogDelegate* delegate, const GameOverResult& result);
