#pragma once
// What the main menu writes under its three mode buttons: the mode's best score ("lbBest" and
// the button's name, e.g. "lbBestbtnClassic"), and a mark on the button's corner while a saved
// game waits there ("markSaved" and the button's name).
#include "engine/scene/Node.h"

// Adds the notes to the mode buttons among `buttons`' children, told apart by their tags.
void addModeNotes(engine::Node* buttons);
