#pragma once
// Every screen and dialog a player meets, reached through the game harness: the menu, the three
// modes in play, the pause dialog over each, every dialog, each help page and each game over.
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"

namespace screen_check {

struct ScreenState {
    std::string name;  // used in the picture's file name
    // Builds the state on a fresh harness and steps it until it rests.
    std::function<void(testing_support::GameHarness&)> reach;
};

const std::vector<ScreenState>& allStates();

}  // namespace screen_check
