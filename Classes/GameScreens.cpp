// Every game class that a layout file may name, in one list (screens/ScreenRegistry.h).
#include <memory>

#include "AlertLayout.h"
#include "Game1010/Game1010Layer.h"
#include "Game5/HelpLayer.h"
#include "Game5/PlayScene.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
#include "MainScene.h"
#include "NoCoinsLayout.h"
#include "PauseLayer.h"
#include "screens/ScreenRegistry.h"

// Fills the caller's library with one loader per class, so a new class that a layout names needs a
// line here.
void registerGameClasses(engine::LoaderLibrary& library) {
    registerScreenClass<NoCoinsLayout>(library);
    registerScreenClass<AlertLayout>(library);
    registerScreenClass<HelpLayer>(library);
    registerScreenClass<HowToPlayLayer>(library);
    registerScreenClass<MainScene>(library);
    // PauseLayer and Game1010Layer bring loader classes of their own instead of the shared
    // template; each loader is handed over as a unique_ptr, so the library owns it.
    library.registerLoader(PauseLayer::kClassName, std::make_unique<PauseLayerLoader>());
    registerScreenClass<GameScene>(library);
    registerScreenClass<PlayScene>(library);
    library.registerLoader(Game1010Layer::kClassName, std::make_unique<Game1010LayerLoader>());
}
