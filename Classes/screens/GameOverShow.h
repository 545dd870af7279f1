#pragma once
// The game-over presentation of the lines and block modes, run on the mode's screen.
//
// The picture "text/game-over.png" (named "gameOver") falls in from 100 units above the top edge
// to the centre of the window (2/3 s, overshooting and settling back), rests 1 s, grows to 1.5
// and shrinks to nothing (2/3 s each) and goes. Then a full-screen advertisement is shown when
// the host has one ready (its time stored as the last one's), and half a second later the
// confirm dialog asks with the text of "game_fail_content", answering `delegate`. Picture and
// dialog are children of `screen` at z-order 100, so they go with it.
#include "engine/scene/Node.h"
#include "screens/DialogDelegate.h"

void showGameOver(engine::Node* screen, DialogDelegate* delegate);
