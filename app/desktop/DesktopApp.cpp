#include "DesktopApp.h"

#include "ModeScenes.h"
#include "engine/runtime/Runtime.h"

bool DesktopApp::onLaunched() {
    if (!GameApp::onLaunched())
        return false;
    engine::RefPtr<engine::Scene> scene;
    switch (start_) {
        case desktop::StartScene::Menu:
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
