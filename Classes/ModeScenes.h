#pragma once
// The builders of the modes' scenes, for the main menu and the programs that start a mode
// directly. Nothing else of a mode is reached from outside it: a running mode answers the shell
// as a ModeScreen (screens/ModeScreen.h).
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/Preparation.h"
#include "engine/scene/Scene.h"

namespace modes {

// GameScene::scene(resume): with `resume` a saved classic run continues.
engine::RefPtr<engine::Scene> classicScene(bool resume);
// Game1010Layer::scene().
engine::RefPtr<engine::Scene> blockScene();
// PlayScene::scene(newGame): without `newGame` a saved lines game continues.
engine::RefPtr<engine::Scene> linesScene(bool newGame);

// What opening each mode reads besides what the menu already holds: its layouts (the first
// entry's rules page too, while it will still be shown) and the sheets its code adds. For
// reading them ahead, in spare time (engine/layout/Preparation.h).
enum class Mode { Classic, Block, Lines };  // the menu's order
engine::ScreenAssets modeAssets(Mode mode);
// The three, the likeliest first: `first` when given (its button is held down), then the
// modes with a game to continue, then the menu's order.
std::vector<engine::ScreenAssets> modesAssetsByLikelihood(std::optional<Mode> first = {});

// What the menu tells of a mode before it is entered, read from the mode's store.
struct ModeProgress {
    int best = 0;
    // Entering the mode from the menu continues a game instead of starting one.
    bool savedGame = false;
};
ModeProgress classicProgress();
ModeProgress blockProgress();
ModeProgress linesProgress();

}  // namespace modes
