#include "ModeScenes.h"

#include "Game1010/Game1010Layer.h"
#include "Game5/PlayScene.h"
#include "GameScene.h"

namespace modes {

engine::RefPtr<engine::Scene> classicScene(bool resume) {
    return GameScene::scene(resume);
}

engine::RefPtr<engine::Scene> blockScene() {
    return Game1010Layer::scene();
}

engine::RefPtr<engine::Scene> linesScene(bool newGame) {
    return PlayScene::scene(newGame);
}

}  // namespace modes
