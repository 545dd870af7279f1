// A mode opened after the menu read its assets ahead is the mode opened without: the same nodes,
// the same pixels, and the same pictures in memory once the menu has gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameHarness.h"
#include "MainScene.h"
#include "ModeScenes.h"
#include "engine/base/System.h"
#include "engine/layout/Preparation.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Preparation;
using engine::Runtime;

// The nodes of a tree, one line each, with what they show (not which texture object).
std::string describe(const engine::Node& node, int depth = 0) {
    std::string out(static_cast<std::size_t>(depth) * 2, ' ');
    const engine::Vec2 at = node.getPosition();
    out += std::string(node.kindName()) + " '" + node.getName() + "' tag " +
           std::to_string(node.getTag()) + " z " + std::to_string(node.getLocalZOrder()) + " at " +
           std::to_string(at.x) + "," + std::to_string(at.y) + " scale " +
           std::to_string(node.getScaleX()) + " size " +
           std::to_string(node.getContentSize().width) + "x" +
           std::to_string(node.getContentSize().height) + (node.isVisible() ? "" : " hidden");
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture()) {
        out += " picture " + std::to_string(sprite->getTexture()->pixelWidth()) + "x" +
               std::to_string(sprite->getTexture()->pixelHeight());
    }
    if (auto* label = dynamic_cast<const engine::Label*>(&node))
        out += " text '" + label->getString() + "'";
    out += "\n";
    for (const auto& child : node.getChildren())
        out += describe(*child, depth + 1);
    return out;
}

struct Opened {
    std::string nodes;
    engine::Image pixels;
    std::ptrdiff_t textures = 0;  // pictures in memory, less those of the menu
};

struct ModeCase {
    const char* name;
    std::function<engine::RefPtr<engine::Scene>()> scene;
};

// The menu shows for a second; with `prepared` it reads ahead meanwhile, without it reads
// nothing.
// Then the mode replaces it and plays its first second.
Opened openMode(const ModeCase& mode, bool prepared) {
    testing_support::GameHarness h({.screen = {180, 320}, .render = true});
    int draw = 0;
    engine::sys::install(
        {.rand = [&draw] { return (draw++ * 7919) % 32768; },
         .arc4random = [&draw] { return static_cast<std::uint32_t>(draw++ * 104729); }});
    Runtime::instance().runWithScene(MainScene::scene());
    // Counted from the menu's own pictures (engine caches outliving a harness, such as the font
    // pages, keep theirs apart from the texture cache).
    const std::size_t menuTextures = engine::TextureCache::instance().size();
    // Before the first gap between frames: nothing at all is read ahead.
    if (!prepared)
        Preparation::instance().clear();
    h.stepFrames(60);
    EXPECT_TRUE(Preparation::instance().isDone());
    EXPECT_EQ(Preparation::instance().heldLayouts() > 0, prepared);
    Runtime::instance().replaceScene(mode.scene());
    h.stepFrames(60);
    // The menu went with its request: nothing is held for it any more.
    EXPECT_EQ(Preparation::instance().heldTextures(), 0u);
    return {describe(*h.scene()), h.readImage(),
            static_cast<std::ptrdiff_t>(engine::TextureCache::instance().size()) -
                static_cast<std::ptrdiff_t>(menuTextures)};
}

class PreparedModesTest : public ::testing::TestWithParam<ModeCase> {};

// What the menu asks for is what building each mode reads: once the menu has read it all, the
// mode's scene decodes no picture of its own (a wrong layout name or a missing sheet in the
// menu's list would).
TEST_P(PreparedModesTest, IsBuiltFromWhatTheMenuReadAheadWithoutDecodingAPicture) {
    testing_support::GameHarness h({.screen = {180, 320}, .render = true});
    Runtime::instance().runWithScene(MainScene::scene());
    h.stepFrames(60);
    ASSERT_TRUE(Preparation::instance().isDone());
    const std::size_t before = engine::TextureCache::instance().size();
    ASSERT_TRUE(GetParam().scene());
    EXPECT_EQ(engine::TextureCache::instance().size(), before);
}

TEST_P(PreparedModesTest, OpensWithTheSameNodesPixelsAndPicturesAsWithoutPreparation) {
    const Opened without = openMode(GetParam(), false);
    const Opened with = openMode(GetParam(), true);
    EXPECT_EQ(with.nodes, without.nodes);
    EXPECT_TRUE(with.pixels.rgba == without.pixels.rgba) << "the screens differ";
    EXPECT_EQ(with.textures, without.textures);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PreparedModesTest,
    ::testing::Values(ModeCase{"classic", [] { return modes::classicScene(true); }},
                      ModeCase{"block", [] { return modes::blockScene(); }},
                      ModeCase{"lines", [] { return modes::linesScene(false); }}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
