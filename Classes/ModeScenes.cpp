#include "ModeScenes.h"

#include <string>

#include "Game1010/Game1010Layer.h"
#include "GameScene.h"
#include "engine/base/Log.h"

namespace modes {
namespace {

engine::RefPtr<engine::Scene> notBuiltYet(const char* mode) {
    engine::logOnce(engine::LogLevel::Warning, std::string("modes:") + mode,
                    std::string("the ") + mode +
                        " mode is not part of this build yet; the menu stays where it is");
    return nullptr;
}

}  // namespace

engine::RefPtr<engine::Scene> classicScene(bool resume) {
    return GameScene::scene(resume);
}

engine::RefPtr<engine::Scene> blockScene() {
    return Game1010Layer::scene();
}

engine::RefPtr<engine::Scene> linesScene(bool) {
    return notBuiltYet("lines");
}

Mode modeOf(const engine::Node* node) {
    if (dynamic_cast<const GameScene*>(node))
        return Mode::Classic;
    if (dynamic_cast<const Game1010Layer*>(node))
        return Mode::Block;
    return Mode::None;
}

void saveClassic(engine::Node* gameScene) {
    if (auto* classic = dynamic_cast<GameScene*>(gameScene))
        classic->save();
}

void playBlockAgain(engine::Node* blockLayer) {
    if (modeOf(blockLayer) == Mode::Block)
        Game1010Layer::playAgain();
}

}  // namespace modes
