// Reading a screen's layouts and pictures ahead: one small step at a time, held while asked for,
// let go afterwards, and built into the same nodes as a layout read in the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../render/SheetFiles.h"
#include "LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Preparation.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using layout_test::Owner;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::writePng;

namespace {

// A layout naming two picture files (one twice), a sheet, a frame of that sheet and a file
// that does not exist.
const char* const kPanel = R"({
  "sheets": ["marks.plist"],
  "root": { "kind": "node", "children": [
    { "kind": "sprite", "name": "back", "file": "back.png",
      "member": {"name": "background", "target": "owner"} },
    { "kind": "button", "name": "ok", "backgrounds": {"normal": "button.png",
                                                       "highlighted": "back.png"} },
    { "kind": "sprite", "name": "tick", "frame": "marks/tick.png" },
    { "kind": "sprite", "name": "lost", "file": "missing.png" } ] }
})";

class PreparationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        render_test::resetEngine();
        Preparation::instance().clear();
        setLogEcho(false);
        Resources::instance().setRoots({root_.path().string()});
        writePng(root_, "back.png", 8, 4, kRed);
        writePng(root_, "button.png", 4, 2, kGreen);
        writePng(root_, "marks.png", 4, 4, kBlue);
        root_.write("marks.plist",
                    render_test::sheetXml("marks.png", {{"marks/tick.png", 0, 0, 2, 2}}));
        root_.write("panel.ccbi", kPanel);
    }
    void TearDown() override {
        Preparation::instance().clear();
        render_test::resetEngine();
        setLogEcho(true);
    }
    // Steps until nothing is left; how many did work.
    static int stepAll() {
        int steps = 0;
        while (Preparation::instance().step())
            ++steps;
        return steps;
    }
    static bool cached(const std::string& name) {
        return TextureCache::instance().find(Resources::instance().fullPathFor(name)) != nullptr;
    }
    testing_support::TempDir root_;
};

TEST_F(PreparationTest, EachStepReadsOneThingAndWhatIsInMemoryCostsNoStep) {
    Preparation::Request request = Preparation::instance().request({{.layouts = {"panel.ccbi"}}});
    EXPECT_FALSE(Preparation::instance().isDone());
    EXPECT_TRUE(Preparation::instance().step());  // the layout alone
    EXPECT_EQ(Preparation::instance().heldLayouts(), 1u);
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    EXPECT_TRUE(Preparation::instance().step());  // its sheet's picture
    EXPECT_TRUE(cached("marks.png"));
    EXPECT_EQ(TextureCache::instance().size(), 1u);
    EXPECT_TRUE(Preparation::instance().step());  // one picture
    EXPECT_EQ(TextureCache::instance().size(), 2u);
    EXPECT_TRUE(Preparation::instance().step());  // the other; the missing one is passed over
    EXPECT_TRUE(cached("back.png") && cached("button.png"));
    EXPECT_FALSE(Preparation::instance().step());
    EXPECT_TRUE(Preparation::instance().isDone());
    EXPECT_EQ(Preparation::instance().heldTextures(), 3u);
    // The sheet is not added: its frames come when a screen adds it.
    EXPECT_FALSE(FrameCatalog::instance().hasFrame("marks/tick.png"));
    // Nothing was reported: the missing picture is the screen's to report when it is built.
    EXPECT_EQ(render_test::logLinesMentioning("missing.png"), 0);

    // A second request for the same finds it all in memory: held at once, nothing read.
    Preparation::Request again =
        Preparation::instance().request({{.layouts = {"panel.ccbi"}, .pictures = {"back.png"}}});
    EXPECT_FALSE(Preparation::instance().step());
    EXPECT_TRUE(Preparation::instance().isDone());
    EXPECT_EQ(Preparation::instance().heldTextures(), 6u);
}

TEST_F(PreparationTest, PreparedPicturesOutliveEvictionOnlyWhileAskedFor) {
    RefPtr<Texture> shown = TextureCache::instance().load("button.png");  // a scene's picture
    const std::size_t before = TextureCache::instance().size();
    {
        Preparation::Request request =
            Preparation::instance().request({{.layouts = {"panel.ccbi"}}});
        stepAll();
        EXPECT_EQ(TextureCache::instance().removeUnused(), 0u);
        EXPECT_TRUE(cached("back.png") && cached("marks.png"));
    }
    // The request is over: nothing is held, and the next eviction takes what no scene shows.
    EXPECT_EQ(Preparation::instance().heldTextures(), 0u);
    EXPECT_EQ(Preparation::instance().heldLayouts(), 0u);
    EXPECT_EQ(TextureCache::instance().removeUnused(), 2u);
    EXPECT_EQ(TextureCache::instance().size(), before);
    EXPECT_TRUE(cached("button.png"));
    EXPECT_FALSE(cached("back.png") || cached("marks.png"));

    // A replaced request lets go of what the new one does not ask for.
    Preparation::Request request = Preparation::instance().request({{.pictures = {"back.png"}}});
    stepAll();
    request = Preparation::instance().request({{.pictures = {"marks.png"}}});
    stepAll();
    TextureCache::instance().removeUnused();
    EXPECT_TRUE(cached("marks.png"));
    EXPECT_FALSE(cached("back.png"));
}

TEST_F(PreparationTest, ANarrowerRequestReplacingAWiderOneReadsNothingTwice) {
    Preparation::Request request = Preparation::instance().request(
        {{.layouts = {"panel.ccbi"}}, {.pictures = {"button.png"}}});
    stepAll();
    request = Preparation::instance().request({{.layouts = {"panel.ccbi"}}});
    // A scene switch before its first step evicts nothing the old request had read.
    EXPECT_EQ(TextureCache::instance().removeUnused(), 0u);
    EXPECT_FALSE(Preparation::instance().step());
    EXPECT_TRUE(Preparation::instance().isDone());
    EXPECT_EQ(Preparation::instance().heldLayouts(), 1u);
    // Once walked, it holds only what it asked for: the layout's three pictures.
    EXPECT_EQ(Preparation::instance().heldTextures(), 3u);
}

// The nodes of a tree, one line each: what the reader built, not how it read it.
std::string describe(const Node& node, int depth = 0) {
    std::string out(static_cast<std::size_t>(depth) * 2, ' ');
    out += std::string(node.kindName()) + " " + node.getName() + " " +
           std::to_string(node.getContentSize().width) + "x" +
           std::to_string(node.getContentSize().height);
    if (auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->getTexture())
        out += " texture " + std::to_string(sprite->getTexture()->id());
    out += "\n";
    for (const auto& child : node.getChildren())
        out += describe(*child, depth + 1);
    return out;
}

TEST_F(PreparationTest, APreparedLayoutBuildsTheSameNodesAsOneReadNow) {
    FrameCatalog::instance().addSheet("marks.plist");
    LayoutReader now;
    auto readerOwner = makeRef<Owner>();
    RefPtr<Node> read = now.readFile("panel.ccbi", readerOwner.get(), {320, 480});
    ASSERT_TRUE(read);
    Preparation::Request request = Preparation::instance().request({{.layouts = {"panel.ccbi"}}});
    stepAll();
    // Changing the file shows which the reader builds from: the prepared form, while asked for.
    root_.write("panel.ccbi", R"({"root": {"kind": "node"}})");
    LayoutReader ahead;
    auto preparedOwner = makeRef<Owner>();
    RefPtr<Node> prepared = ahead.readFile("panel.ccbi", preparedOwner.get(), {320, 480});
    ASSERT_TRUE(prepared);
    EXPECT_EQ(describe(*prepared), describe(*read));
    // The owner the read names takes its members, as from the file.
    EXPECT_EQ(preparedOwner->names, std::vector<std::string>{"background"});
    EXPECT_EQ(preparedOwner->names, readerOwner->names);
    EXPECT_EQ(ahead.getRoot(), prepared.get());
    request = {};
    LayoutReader after;
    EXPECT_EQ(after.readFile("panel.ccbi", nullptr, {320, 480})->getChildrenCount(), 0u);
}

TEST_F(PreparationTest, ALayoutKeptForOneLanguageIsNotBuiltForAnother) {
    Preparation::Request request = Preparation::instance().request({{.layouts = {"panel.ccbi"}}});
    stepAll();
    // Another language's folder has a panel of its own: the name now means that file.
    root_.write("xx/panel.ccbi", R"({"root": {"kind": "node", "name": "xx"}})");
    Resources::instance().setSearchPaths({"xx"});
    LayoutReader reader;
    RefPtr<Node> panel = reader.readFile("panel.ccbi", nullptr, {320, 480});
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getName(), "xx");
    EXPECT_EQ(panel->getChildrenCount(), 0u);
}

// Pictures read ahead get their device copies between frames too: the frame that first draws
// one does not make it. A renderer that only notes what it was asked to make ready.
TEST_F(PreparationTest, HeldPicturesAreMadeReadyForTheRenderer) {
    struct ReadyNoter final : Renderer {
        void beginFrame(Color4B) override {}
        void endFrame() override {}
        void drawTriangles(const Texture*, const Vertex*, int, const int*, int,
                           BlendMode) override {}
        void makeReady(const Texture& texture) override { made.push_back(texture.id()); }
        std::vector<std::uint64_t> made;
    } renderer;
    Runtime::instance().setRenderer(&renderer);
    {
        Preparation::Request request =
            Preparation::instance().request({{.layouts = {"panel.ccbi"}}});
        stepAll();
        std::vector<std::uint64_t> held;
        for (const char* name : {"marks.png", "back.png", "button.png"})
            held.push_back(TextureCache::instance().load(name)->id());
        std::sort(held.begin(), held.end());
        std::sort(renderer.made.begin(), renderer.made.end());
        EXPECT_EQ(renderer.made, held);
    }
    Runtime::instance().setRenderer(nullptr);
}

}  // namespace
