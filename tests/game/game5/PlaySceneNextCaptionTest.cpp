// The caption of the preview of the next balls: in the player's language, beside the preview
// plate where reading starts (left of it, right of it in Arabic), never over it.
#include <gtest/gtest.h>

#include <string>

#include "LinesScene.h"

namespace {

class PlaySceneNextCaptionTest : public lines_tests::LinesSceneTest {};

TEST_F(PlaySceneNextCaptionTest, TheCaptionStandsBesideThePreviewInTheLanguage) {
    const struct {
        const char* language;
        const char* text;
        bool leftOfThePlate;
    } cases[] = {{"en", "Next", true}, {"ru", "Далее", true}, {"ar", "التالية", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        harness_.reset();  // one harness at a time
        harness_ = std::make_unique<testing_support::GameHarness>(
            testing_support::GameHarnessOptions{.language = c.language});
        draws_.install();
        data().setIsFirstPlay(false);
        start(true);
        EXPECT_EQ(harness_->labelText(PlayScene::kNextCaptionName), c.text);
        engine::Node* caption = harness_->find(PlayScene::kNextCaptionName);
        engine::Node* plate = harness_->find("previewPlate");
        ASSERT_TRUE(caption && plate);
        const engine::Rect box = caption->getBoundingBox();
        const engine::Rect room = plate->getBoundingBox();
        if (c.leftOfThePlate)
            EXPECT_LT(box.maxX(), room.minX());
        else
            EXPECT_GT(box.minX(), room.maxX());
    }
}

}  // namespace
