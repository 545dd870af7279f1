#include "ModeScenes.h"

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "Game5/Game5Data.h"
#include "Game5/PlayScene.h"
#include "GameScene.h"
#include "classic/ClassicKeys.h"
#include "engine/storage/KeyValueStore.h"
#include "services/GameData.h"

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

ModeProgress classicProgress() {
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // The menu resumes a saved run unless its last stage failed (that entry starts afresh).
    return {GameData::getInstance()->getHighScore(),
            store.getBool(kSavedKey, false) && !store.getBool(kFailKey, false)};
}

ModeProgress blockProgress() {
    const Block1010GameData& data = *Block1010GameData::getInstance();
    bool saved = !data.getSavedMap().empty();
    for (int slot = 0; slot < 3; ++slot)
        saved = saved || !data.getSavedNextBlock(slot).empty();
    return {data.getHighScore(), saved};
}

ModeProgress linesProgress() {
    const Game5Data& data = *Game5Data::getInstance();
    return {data.getHighScore(), !data.getBoardStr().empty()};
}

}  // namespace modes
