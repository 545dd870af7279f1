/*
 * Turns the game-level options into engine options and brings up the headless engine with them,
 * then adds the game's own parts. Singletons are reset by the first base, the engine harness is
 * built next, and only then does the constructor body load the lookup dictionary and install the
 * recording host. The remaining methods look up nodes or pass life-cycle calls on to the platform.
 */
#include "GameHarness.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/Label.h"
#include "services/ResourcePaths.h"
#include "services/Singleton.h"

namespace testing_support {

namespace {

HarnessOptions engineOptions(GameHarnessOptions o) {
    HarnessOptions e;
    e.screen = o.screen;
    e.design = o.design;
    e.policy = o.policy;
    e.applyDesign = o.applyDesign;
    e.language = o.language;
    e.render = o.render;
    e.searchPaths = o.searchPaths.empty() ? resourceSearchPaths(o.language, o.language == "ar")
                                          : std::move(o.searchPaths);
    // The engine's default roots stay unless the test changes them. With extraRoots {"/fix"} and
    // gameResources on, the list becomes "/fix", then the game's folder, so a fixture comes before
    // the game file it replaces.
    if (!o.extraRoots.empty() || !o.gameResources) {
        e.roots = std::move(o.extraRoots);
        if (o.gameResources)
            e.roots.push_back(PROJECT_RESOURCES_DIR);
    }
    return e;
}

}  // namespace

namespace detail {
FreshGameState::FreshGameState() {
    resetGameSingletons();
}
FreshGameState::~FreshGameState() {
    resetGameSingletons();
}
}  // namespace detail

GameHarness::GameHarness(GameHarnessOptions options) : Harness(engineOptions(std::move(options))) {
    engine::Resources::instance().loadLookupDictionary("fileLookup.plist");
    host_ = &RecordingHost::install();
}

std::string GameHarness::labelText(const std::string& nodeName) const {
    engine::Node* node = find(nodeName);
    // Casting a null pointer gives null, so the one check below covers both a missing node and a
    // node of another kind.
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) {
        ADD_FAILURE() << (node ? "the node \"" + nodeName + "\" is a " + node->kindName() +
                                     ", not a label"
                               : "no node named \"" + nodeName + "\" in the running scene");
        return "";
    }
    return label->getString();
}

bool GameHarness::launch(engine::Application& app) {
    return platform().launchApp(app);
}

void GameHarness::enterBackground() {
    platform().enterBackground();
}

void GameHarness::enterForeground() {
    platform().enterForeground();
}

}  // namespace testing_support
