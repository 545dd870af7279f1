// The block layer's layout binding: the game's own file binds all four members without a report;
// a file with a member of the wrong kind reports it under the layer's source name, leaves that
// member empty, and the scene still starts.
#include <gtest/gtest.h>

#include "BlockScene.h"
#include "TempDir.h"
#include "engine/base/Log.h"

namespace {

using block_test::BlockScene;

TEST(BlockSceneLayout, TheGameLayoutBindsEveryMemberSilently) {
    BlockScene s;
    engine::clearLogRecords();
    Game1010Layer& layer = s.start();
    EXPECT_TRUE(engine::assertionRecords().empty());
    EXPECT_NE(layer.getTray(), nullptr);
    EXPECT_NE(layer.getGrid(), nullptr);
    EXPECT_EQ(layer.getTray()->getChildrenCount(), 3u);
}

TEST(BlockSceneLayout, AMemberOfTheWrongKindIsReportedAndLeftEmpty) {
    testing_support::TempDir dir;
    dir.write("Game1010Layer.ccbi", R"({
  "root": { "kind": "layer", "class": "Game1010Layer", "size": ["100%", "100%"], "children": [
    { "kind": "label", "member": {"name": "grid", "target": "root"}, "text": "" },
    { "kind": "layer", "member": {"name": "layerNext", "target": "root"}, "size": [320, 60] },
    { "kind": "label", "member": {"name": "lbScore", "target": "root"}, "text": "" },
    { "kind": "sprite", "member": {"name": "lbHighScore", "target": "root"} },
    { "kind": "sprite", "member": {"name": "other", "target": "root"} }
  ] }
})");
    BlockScene s({.extraRoots = {dir.path().string()}});
    engine::clearLogRecords();
    Game1010Layer& layer = s.start();
    const auto records = engine::assertionRecords();
    ASSERT_EQ(records.size(), 2u);
    for (const std::string& r : records)
        EXPECT_NE(r.find("Classes/Game1010/Game1010Layer"), std::string::npos) << r;
    EXPECT_NE(records[0].find("\"grid\""), std::string::npos) << records[0];
    EXPECT_NE(records[1].find("\"lbHighScore\""), std::string::npos) << records[1];
    EXPECT_EQ(layer.getGrid(), nullptr);
    // Without a grid nothing can be placed; the pieces still wait in the tray.
    ASSERT_EQ(s.trayPieces().size(), 3u);
    const engine::Vec2 grab = s.grabPoint(s.pieceInSlot(0));
    s.h().drag(grab, grab + engine::Vec2(0, 200));
    EXPECT_EQ(s.trayPieces().size(), 3u);
    EXPECT_EQ(s.h().labelText("lbScore"), "0");
}

}  // namespace
