/*
 * Brings the app up and ties the drawing loop to it: launch fits the design resolution, sets up
 * resource lookup and timing, then runs the main menu. Going to the background stops the loop
 * before the mode on screen is told, and coming back restarts it.
 */
#include "GameApp.h"

#include "MainScene.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "host/HostBridge.h"
#include "screens/ModeScreen.h"
#include "services/ResourcePaths.h"

bool GameApp::onLaunched() {
    auto& runtime = engine::Runtime::instance();
    // The frame size is the screen in pixels, whatever design resolution came before.
    const Fit fit =
        fitScreen(runtime.getFrameSize(), [] { return HostBridge::getInstance()->isNotch(); });
    // A notched 1000 x 2000 screen has ratio 2, which gives 320 x 586 with ShowAll; without a
    // notch it gets 320 x 480 with FixedWidth.
    runtime.setDesignResolution(fit.design.width, fit.design.height, fit.policy);

    const std::string language = engine::device::languageCode();
    const bool arabic = engine::device::language() == engine::Language::Arabic;
    auto& resources = engine::Resources::instance();
    resources.setSearchPaths(resourceSearchPaths(language, arabic));
    resources.loadLookupDictionary("fileLookup.plist");

    runtime.setContentScaleFactor(kContentScale);
    runtime.setAnimationInterval(kFrameInterval);
    runtime.runWithScene(MainScene::scene());
    return true;
}

void GameApp::onEnterBackground() {
    auto& runtime = engine::Runtime::instance();
    runtime.stopAnimation();
    engine::Scene* scene = runtime.getRunningScene();
    // The count is checked first because front() on an empty list is undefined.
    if (scene && scene->getChildrenCount() > 0) {
        if (ModeScreen* mode = ModeScreen::of(scene->getChildren().front().get()))
            mode->onEnterBackground();
    }
}

void GameApp::onEnterForeground() {
    engine::Runtime::instance().startAnimation();
}
