#include "DesktopApp.h"

#include "DemoScreen.h"
#include "ModeScenes.h"
#include "engine/base/Log.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace {

// The engine's demo screen as it ran on its own, before the game's menu existed: the game's
// design resolution and content scale, the demo's own search paths, no menu made behind it.
bool launchDemo() {
    auto& runtime = engine::Runtime::instance();
    runtime.setDesignResolution(GameApp::kDesignWidth, GameApp::kDesignHeight,
                                engine::ResolutionPolicy::FixedWidth);
    runtime.setContentScaleFactor(GameApp::kContentScale);
    runtime.setAnimationInterval(GameApp::kFrameInterval);
    engine::Resources::instance().setSearchPaths(
        {"share/Localized_" + engine::device::languageCode(), "share/Localized_en", "./"});
    auto scene = demo::DemoScreen::scene();
    if (!scene) {
        engine::logError("the demo layout \"DemoScene.ccbi\" is missing; check --resources");
        return false;
    }
    runtime.runWithScene(scene);
    return true;
}

}  // namespace

bool DesktopApp::onLaunched() {
    if (start_ == desktop::StartScene::Demo)
        return launchDemo();
    if (!GameApp::onLaunched())
        return false;
    engine::RefPtr<engine::Scene> scene;
    switch (start_) {
        case desktop::StartScene::Menu:
        case desktop::StartScene::Demo:
            return true;
        case desktop::StartScene::Classic:
            scene = modes::classicScene(true);
            break;
        case desktop::StartScene::Lines:
            scene = modes::linesScene(false);
            break;
        case desktop::StartScene::Block:
            scene = modes::blockScene();
            break;
    }
    engine::Runtime::instance().replaceScene(scene);
    return true;
}
