// The desktop program's options: each one read into its field, the defaults, and every bad
// value refused with a message that names the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

using desktop::CommandLine;
using desktop::StartScene;

TEST(CommandLineTest, DefaultsAreAPortraitPhoneOnTheMenu) {
    std::string error;
    auto c = desktop::parseCommandLine({}, &error);
    // A refused command line gives an empty result, so this must hold before c is dereferenced.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->width, 1080);
    EXPECT_EQ(c->height, 1920);
    EXPECT_FALSE(c->notch);
    EXPECT_EQ(c->scene, StartScene::Menu);
    EXPECT_TRUE(c->store.empty());
    EXPECT_TRUE(c->interstitialReady);
    EXPECT_TRUE(c->rewardedReady);
    EXPECT_FALSE(c->logInput);
}

TEST(CommandLineTest, EveryOptionReachesItsField) {
    std::string error;
    // The lone "--" in front is accepted and the options behind it are still read. Height, notch,
    // store, scene, both ready flags and input logging get values other than the defaults tested
    // above, so an option parsed but not stored would show.
    auto c =
        desktop::parseCommandLine({"--",         "--size",        "1080x2340",  "--notch",
                                   "yes",        "--lang",        "ar",         "--store",
                                   "/tmp/s.db",  "--scene",       "lines",      "--ads-ready",
                                   "no",         "--video-ready", "no",         "--screenshots",
                                   "/tmp/shots", "--resources",   "/r",         "--headless-frames",
                                   "5",          "--screenshot",  "/tmp/a.png", "--help",
                                   "--log-input"},
                                  &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->width, 1080);
    EXPECT_EQ(c->height, 2340);
    EXPECT_TRUE(c->notch);
    EXPECT_EQ(c->language, "ar");
    EXPECT_EQ(c->store, "/tmp/s.db");
    EXPECT_EQ(c->scene, StartScene::Lines);
    EXPECT_FALSE(c->interstitialReady);
    EXPECT_FALSE(c->rewardedReady);
    EXPECT_EQ(c->screenshots, "/tmp/shots");
    EXPECT_EQ(c->resources, "/r");
    EXPECT_EQ(c->headlessFrames, 5);
    EXPECT_EQ(c->screenshot, "/tmp/a.png");
    EXPECT_TRUE(c->help);
    EXPECT_TRUE(c->logInput);

    // Lines was covered by the long command line; these are the other four scene names.
    for (auto [name, scene] :
         {std::pair{"menu", StartScene::Menu}, std::pair{"classic", StartScene::Classic},
          std::pair{"block", StartScene::Block}, std::pair{"demo", StartScene::Demo}}) {
        auto s = desktop::parseCommandLine({"--scene", name}, &error);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->scene, scene);
    }
}

TEST(CommandLineTest, BadValuesAreRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // "20x20" has the right form and is refused for its numbers, while "1080" lacks the second
    // one. "1" does not count as yes, an empty value is a bad one, and zero frames are too few.
    // The last two cases are an option without its value and an unknown option.
    const Case cases[] = {
        {{"--size", "1080"}, "--size"},
        {{"--size", "20x20"}, "--size"},
        {{"--notch", "maybe"}, "--notch"},
        {{"--scene", "shop"}, "--scene"},
        {{"--ads-ready", "1"}, "--ads-ready"},
        {{"--video-ready", ""}, "--video-ready"},
        {{"--headless-frames", "0"}, "--headless-frames"},
        {{"--lang"}, "--lang"},
        {{"--fullscreen"}, "--fullscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // A fresh string for each case, so that a message left by the case before cannot satisfy
        // the search below.
        std::string error;
        EXPECT_FALSE(desktop::parseCommandLine(c.args, &error));
        // Only the option's name is looked for; the wording around it may change freely.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionAndTheWindowKeys) {
    const std::string help = desktop::usageText();
    // This list is kept by hand: a new option or key is checked only after it is added here.
    for (const char* word :
         {"--size", "--notch", "--lang", "--store", "--scene", "--ads-ready", "--video-ready",
          "--screenshots", "--resources", "--headless-frames", "--screenshot", "--log-input",
          "--help", "F11", "F12", "Escape", "XDG_DATA_HOME"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
