#pragma once
// The game as the desktop program runs it: GameApp's start-up, then the screen chosen on the
// command line (a mode starts as the menu's button would start it: a saved game continues); or
// the engine's demo screen alone, without the game's menu.
#include "CommandLine.h"
#include "GameApp.h"

class DesktopApp final : public GameApp {
  public:
    explicit DesktopApp(desktop::StartScene start) : start_(start) {}
    bool onLaunched() override;

  private:
    desktop::StartScene start_;
};
