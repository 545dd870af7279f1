// Pictures of the block scene in play, drawn by the software renderer: the playing screen, a
// piece being dragged, a clear under way and the fail dialog, in English, Arabic and Chinese.
// Each checks a few pixels and leaves its PNG in the test output folder (docs/testing.md says
// how they become docs/images/screens/).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BlockScene.h"
#include "NoCoinsLayout.h"

namespace {

using block_test::BlockScene;
using block_test::MapCell;
using block_test::mapText;
using engine::Vec2;

struct RenderCase {
    // Sets the game's language and is also part of the picture's file name and of the test's name.
    std::string language;
    int heightPixels;  // 960: 320 x 480 units; 1278: 320 x 639
};

class BlockSceneRender : public ::testing::TestWithParam<RenderCase> {
  protected:
    // Builds the scene on first use with the test's parameters. The other helpers go through it,
    // and GoogleTest makes a new fixture for each test, so no scene is shared between tests.
    BlockScene& scene() {
        if (!scene_) {
            scene_ = std::make_unique<BlockScene>(testing_support::GameHarnessOptions{
                .screen = {640, static_cast<float>(GetParam().heightPixels)},
                .language = GetParam().language,
                .render = true});
        }
        return *scene_;
    }

    // Brightness 0..765 of the drawn pixel at a point in design units.
    int brightness(Vec2 design) {
        const engine::Image image = scene().h().readImage();
        // Pictures are 640 pixels wide for 320 units, so the scale is 2. The point (16, 16) of a
        // 960-pixel picture is read at x = 32, y = 960 - 32 = 928, as image rows count from the
        // top and design units from the bottom.
        const float scale = image.width / 320.0f;
        const int x = static_cast<int>(design.x * scale);
        const int y = static_cast<int>(image.height - design.y * scale);
        const engine::Color4B p = image.pixel(x, y);
        return p.r + p.g + p.b;
    }

    Vec2 cellCentre(int x, int y) {
        // A cell is 32 units wide, so 16 reaches its middle: cell (5, 0) gives (176, 16) in the
        // grid picture before the conversion.
        return scene().layer().getGrid()->convertToWorldSpace({32.0f * x + 16, 32.0f * y + 16});
    }

    void save(const std::string& state) {
        const std::string dir = std::string(TEST_OUTPUT_DIR) + "/screens";
        std::filesystem::create_directories(dir);
        const int h = GetParam().heightPixels / 2;
        // Height and language are in the name, so the six cases do not overwrite each other; for
        // example, "Game1010Layer-playing-en-320x480.png".
        EXPECT_TRUE(scene().h().saveScreenshot(dir + "/Game1010Layer-" + state + "-" +
                                               GetParam().language + "-320x" + std::to_string(h) +
                                               ".png"));
    }

    // A game under way: a few squares, a score and a best.
    void startPlaying() {
        // The best score and the save are written before start(), since the layer reads them when
        // it is set up.
        scene().data().setHighScore(1280);
        scene().saveGame(365,
                         mapText({{0, 0, 0},
                                  {1, 0, 0},
                                  {2, 0, 1},
                                  {3, 0, 1},
                                  {4, 0, 2},
                                  {7, 0, 3},
                                  {8, 0, 4},
                                  {9, 0, 4},
                                  {0, 1, 2},
                                  {1, 1, 2},
                                  {9, 1, 1},
                                  {9, 2, 1},
                                  {0, 2, 4},
                                  {5, 4, 3},
                                  {5, 5, 3},
                                  {6, 5, 3},
                                  {2, 7, 0},
                                  {3, 7, 0}}),
                         {"8,1", "13,2", "16,4"});
        scene().start();
        scene().h().stepFrames(2);
    }

    std::unique_ptr<BlockScene> scene_;
};

TEST_P(BlockSceneRender, Playing) {
    startPlaying();
    // Compares a filled cell with an empty one instead of testing exact colours. Both cells lie in
    // row 0.
    EXPECT_GT(brightness(cellCentre(0, 0)), brightness(cellCentre(5, 0)) + 150);
    save("playing");
}

TEST_P(BlockSceneRender, Dragging) {
    startPlaying();
    Block1010* square = scene().pieceInSlot(1);
    const Vec2 from = scene().grabPoint(square);
    scene().h().press(from);
    scene().h().stepFrames(1);
    // The finger is not lifted, so the piece is still hanging over the grid when the picture is
    // taken.
    scene().h().move(from + Vec2(-10, 150));
    scene().h().stepFrames(2);
    const engine::Rect box = square->getBoundingBox();
    // The middle of the piece's lower left square. The half cell of 16 units has to be scaled,
    // because the dragged piece is not drawn at full size.
    const Vec2 firstCell = scene().layer().getTray()->convertToWorldSpace(
        {box.minX() + 16 * square->getScale(), box.minY() + 16 * square->getScale()});
    EXPECT_GT(brightness(firstCell), 300);
    save("dragging");
}

TEST_P(BlockSceneRender, Clearing) {
    startPlaying();
    scene().dropOnCell(1, 5, 0);  // the 2 x 2 square fills row 0 from column 5
    // Early in the half-second clear: the squares nearest the drop have faded while those further
    // along the row are still drawn.
    scene().h().stepSeconds(0.1);
    ASSERT_TRUE(scene().layer().isClearing());
    EXPECT_LT(brightness(cellCentre(5, 0)), 300);                           // step 0: gone
    EXPECT_GT(brightness(cellCentre(9, 0)), brightness(cellCentre(5, 0)));  // step 4: not yet
    save("clearing");
}

TEST_P(BlockSceneRender, FailDialog) {
    scene().saveGame(212, block_test::crowdedMap(3), {"0,1", "18,2", "18,0"});
    scene().start();
    scene().dropOnCell(0, 0, 0);
    // Long enough for the game-over picture to finish and the dialog to open after it.
    scene().h().stepSeconds(4.2);
    ASSERT_EQ(scene().h().findAll<NoCoinsLayout>().size(), 1u);
    save("fail");
}

INSTANTIATE_TEST_SUITE_P(Languages, BlockSceneRender,
                         ::testing::Values(RenderCase{"en", 960}, RenderCase{"ar", 960},
                                           RenderCase{"zh", 960}, RenderCase{"en", 1278},
                                           RenderCase{"ar", 1278}, RenderCase{"zh", 1278}),
                         [](const auto& info) {
                             // Gives names such as "en_480" and "zh_639". GoogleTest needs them
                             // unique and made of letters, digits and underscores only.
                             return info.param.language + "_" +
                                    std::to_string(info.param.heightPixels / 2);
                         });

}  // namespace
