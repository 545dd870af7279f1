/*
 * Binds each mode to its root class: the scene functions forward to that class's static factory,
 * and modeOf recognises a running root by its dynamic type.
 */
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

Mode modeOf(const engine::Node* node) {
    // A dynamic_cast of null gives null, so a null node fails all three tests and ends at None.
    if (dynamic_cast<const GameScene*>(node))
        return Mode::Classic;
    if (dynamic_cast<const PlayScene*>(node))
        return Mode::Lines;
    if (dynamic_cast<const Game1010Layer*>(node))
        return Mode::Block;
    return Mode::None;
}

void saveClassic(engine::Node* gameScene) {
    if (auto* classic = dynamic_cast<GameScene*>(gameScene))
        classic->save();
}

void playBlockAgain(engine::Node* blockLayer) {
    // The node serves only as a guard; playAgain is static and is not given it.
    if (modeOf(blockLayer) == Mode::Block)
        Game1010Layer::playAgain();
}

}  // namespace modes
