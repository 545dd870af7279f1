// The desktop program's choice of first screen.
#include <gtest/gtest.h>

#include <string>

#include "CommandLine.h"

namespace {

TEST(CommandLineSceneTest, ChoosesTheFirstScreen) {
    std::string error;
    EXPECT_EQ(desktop::parseCommandLine({}, &error)->scene, "demo");
    EXPECT_EQ(desktop::parseCommandLine({"--scene", "lines"}, &error)->scene, "lines");
    EXPECT_FALSE(desktop::parseCommandLine({"--scene", "chess"}, &error));
    EXPECT_EQ(error, "--scene wants demo or lines");
    // An option at the end of the arguments has no value to take, so parsing has to fail instead
    // of falling back to the default scene.
    EXPECT_FALSE(desktop::parseCommandLine({"--scene"}, &error));
}

}  // namespace
