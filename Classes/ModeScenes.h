#pragma once
// The shell's one door to the three modes. The menu, the pause dialog and start-up reach a mode
// only through these functions, so the modes never include each other and the shell knows each
// of them in exactly one place.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace modes {

enum class Mode { None, Classic, Lines, Block };

// GameScene::scene(resume): with `resume` a saved classic run continues.
engine::RefPtr<engine::Scene> classicScene(bool resume);
// Game1010Layer::scene().
engine::RefPtr<engine::Scene> blockScene();
// PlayScene::scene(newGame): without `newGame` a saved lines game continues.
engine::RefPtr<engine::Scene> linesScene(bool newGame);

// Which mode's root `node` is: a GameScene, a PlayScene or a Game1010Layer; None for anything
// else and for null.
Mode modeOf(const engine::Node* node);
// GameScene::save() on a node that modeOf calls Classic; nothing otherwise.
void saveClassic(engine::Node* gameScene);
// Game1010Layer::playAgain() on a node that modeOf calls Block; nothing otherwise.
void playBlockAgain(engine::Node* blockLayer);

}  // namespace modes
