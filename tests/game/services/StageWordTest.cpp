// The classic mode's stages and the lines mode's levels mean the same thing to a player, so every
// language names them with one word in the two captions.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "services/LocalizedString.h"

namespace {

TEST(StageWord, OneWordForStagesAndLevelsInEveryLanguage) {
    for (const char* language : {"en", "zh", "pt", "es", "de", "it", "fr", "ru", "vi", "ar", "th",
                                 "tr", "ms", "ja", "ko"}) {
        SCOPED_TRACE(language);
        testing_support::GameHarness h({.language = language});
        EXPECT_EQ(std::string(LocalizedString("game_5_label_level", nullptr)),
                  LocalizedString("game_label_stage", nullptr));
    }
}

}  // namespace
