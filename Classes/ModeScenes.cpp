/*
 * Connects the menu to the three modes: it builds their scenes, lists the files each will need and
 * reports their progress. The progress functions read each mode's own store anew on every call, so
 * the answers follow the latest save. modesAssetsByLikelihood joins the parts, ordering the modes
 * by progress and then collecting modeAssets for each in that order.
 */
#include "ModeScenes.h"

#include <algorithm>

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "Game5/Game5Data.h"
#include "Game5/HelpLayer.h"
#include "Game5/PlayScene.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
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

engine::ScreenAssets modeAssets(Mode mode) {
    engine::ScreenAssets assets;
    // Each Mode has a case and there is no default, so a new mode without one would return empty
    // assets.
    switch (mode) {
        case Mode::Classic:
            assets = {.layouts = {GameScene::kLayoutFile}, .sheets = {"syms.plist"}};
            // The answer changes over time: two layouts until the classic rules were shown, then
            // only the game's own.
            if (!HowToPlayLayer::wasShown(HowToPlayLayer::Page::Classic))
                assets.layouts.push_back(HowToPlayLayer::kLayoutFile);
            break;
        case Mode::Block:
            assets = {.layouts = {Game1010Layer::kLayoutFile},
                      .sheets = {"syms.plist", "text.plist"}};
            if (!HowToPlayLayer::wasShown(HowToPlayLayer::Page::Block))
                assets.layouts.push_back(HowToPlayLayer::kLayoutFile);
            break;
        case Mode::Lines:
            assets = {.layouts = {PlayScene::kLayoutFile}, .sheets = {"syms.plist", "text.plist"}};
            // Lines has its own help page instead of HowToPlayLayer, and that page needs a picture
            // besides its layout.
            if (Game5Data::getInstance()->isFirstPlay()) {
                assets.layouts.push_back(HelpLayer::kLayoutFile);
                assets.pictures.push_back(HelpLayer::kPicture);
            }
            break;
    }
    return assets;
}

std::vector<engine::ScreenAssets> modesAssetsByLikelihood(std::optional<Mode> first) {
    struct Candidate {
        Mode mode;
        bool saved;
    };
    std::vector<Candidate> modes{{Mode::Classic, classicProgress().savedGame},
                                 {Mode::Block, blockProgress().savedGame},
                                 {Mode::Lines, linesProgress().savedGame}};
    // The partition is stable, so modes within the saved and unsaved groups keep the menu's order.
    std::stable_partition(modes.begin(), modes.end(), [](const Candidate& c) { return c.saved; });
    // Runs second so that the held button outranks a saved game. With only Lines saved and Block
    // held, the first pass gives Lines, Classic, Block and this one Block, Lines, Classic. Without
    // `first` nothing matches and the order stays.
    std::stable_partition(modes.begin(), modes.end(),
                          [&](const Candidate& c) { return first && c.mode == *first; });
    std::vector<engine::ScreenAssets> ordered;
    for (const Candidate& candidate : modes)
        ordered.push_back(modeAssets(candidate.mode));
    return ordered;
}

ModeProgress classicProgress() {
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // The menu resumes a saved run unless its last stage failed (that entry starts afresh).
    return {GameData::getInstance()->getHighScore(),
            store.getBool(kSavedKey, false) && !store.getBool(kFailKey, false)};
}

ModeProgress blockProgress() {
    const Block1010GameData& data = *Block1010GameData::getInstance();
    // Either part is enough: a stored map, or a block in one of the three slots while the map is
    // empty.
    bool saved = !data.getSavedMap().empty();
    for (int slot = 0; slot < 3; ++slot)
        saved = saved || !data.getSavedNextBlock(slot).empty();
    return {data.getHighScore(), saved};
}

ModeProgress linesProgress() {
    const Game5Data& data = *Game5Data::getInstance();
    // A lines game counts as saved as long as its stored board string is not empty.
    return {data.getHighScore(), !data.getBoardStr().empty()};
}

}  // namespace modes
