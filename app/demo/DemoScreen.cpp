/*
 * Builds the demo scene from its layout file and reacts to its button. The registered loader makes
 * the screen while the file is read, and the screen then supplies the member bindings and the
 * button's handler by name. A press starts the sound, the sequence and the particles, and the end
 * of the sequence comes back through the delegate to the status line.
 */
#include "DemoScreen.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ParticleSystem.h"

namespace demo {

using namespace engine;

RefPtr<Scene> DemoScreen::scene() {
    auto library = LoaderLibrary::create();
    library->registerLoader("DemoScreen", []() -> RefPtr<Node> { return makeRef<DemoScreen>(); });
    LayoutReader reader(library);
    RefPtr<Node> root = reader.readFile("DemoScene.ccbi", nullptr);
    if (!root)
        return nullptr;
    // The cast fails if the layout's root is another kind of node; the scene is then still shown,
    // but without a player or delegate.
    auto* screen = dynamic_cast<DemoScreen*>(root.get());
    if (screen) {
        screen->player_ = reader.getTimelinePlayer();
        screen->player_->setDelegate(screen);
    }
    auto s = Scene::create();
    s->addChild(root);
    return s;
}

// True means the name is known, even when the node has the wrong kind; the pointer is then null,
// which is why later uses test it.
bool DemoScreen::bindMember(Ref* target, const std::string& name, Node* node) {
    if (target != this)
        return false;
    if (name == "tile")
        tile_ = dynamic_cast<Sprite*>(node);
    else if (name == "lblStatus")
        status_ = dynamic_cast<Label*>(node);
    else if (name == "btnPlay")
        play_ = dynamic_cast<PushButton*>(node);
    else
        return false;
    if (!node || (name == "tile" && !tile_) || (name == "lblStatus" && !status_) ||
        (name == "btnPlay" && !play_)) {
        assertionFailed("app/demo/DemoScreen", "member \"" + name + "\" has the wrong kind");
    }
    return true;
}

ControlHandler DemoScreen::resolveControlSelector(Ref* target, const std::string& name) {
    if (target != this || name != "onPlay")
        return {};
    // The handler holds a plain pointer to this screen, so it must not be called after the screen
    // is gone.
    return [this](Node* sender, ControlEvent) { onPlay(sender); };
}

void DemoScreen::onLayoutLoaded(Node*, LayoutReader&) {
    if (status_)
        status_->setString("Tap the button");
}

void DemoScreen::onPlay(Node*) {
    AudioPlayer::instance().play("sounds/button_click.wav");
    if (player_)
        player_->runSequence("Bounce");
    if (tile_) {
        auto burst = ParticleSystem::create("particles/bomb.plist");
        // These colours are set after loading, so they replace the effect file's own. Alpha runs
        // from 1 to 0, which fades the particles out.
        burst->setStartColor({1.0f, 0.8f, 0.2f, 1.0f});
        burst->setEndColor({1.0f, 0.3f, 0.1f, 0.0f});
        burst->setPosition(tile_->getPosition());
        addChild(burst.get(), 10);
    }
    if (status_)
        status_->setString("Bouncing...");
}

void DemoScreen::onSequenceCompleted(const std::string& name) {
    lastCompleted_ = name;
    ++completed_;
    logInfo("demo: sequence \"" + name + "\" finished");
    if (status_)
        status_->setString("Finished: " + name);
}

}  // namespace demo
