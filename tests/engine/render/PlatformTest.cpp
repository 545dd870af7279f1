// Choosing a platform, its frame loop and lifecycle, screenshots, and the window backend under
// SDL's dummy video driver.
#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "PlatformFactory.h"
#include "RenderFixture.h"
#include "SdlEvents.h"
#include "TempDir.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Sprite.h"
#include "sdl/SdlPlatform.h"
#include "sdl/SdlRenderer.h"

namespace render_test {
namespace {

// Shows a red screen; counts the lifecycle calls; can end the run after some frames.
class TestApp : public Application {
  public:
    bool launchResult = true;
    // 0 means no end: `frames` is raised before it is compared, so the first comparison is with 1.
    int endAfterFrames = 0;
    int launched = 0, background = 0, foreground = 0, frames = 0;

    bool onLaunched() override {
        ++launched;
        // The tests that run this app give it a 64 x 96 screen, exactly twice this design, so red
        // fills it without bands.
        Runtime::instance().setDesignResolution(32, 48, ResolutionPolicy::ShowAll);
        auto scene = Scene::create();
        scene->addChild(ColorLayer::create(kRed));
        // Interval 0 calls this once a frame. It holds a bare pointer to the app, so no frame may
        // be stepped once the app is gone.
        scene->schedule(
            [this](float) {
                if (++frames == endAfterFrames)
                    Runtime::instance().end();
            },
            0, "count");
        Runtime::instance().runWithScene(scene);
        return launchResult;
    }
    void onEnterBackground() override { ++background; }
    void onEnterForeground() override { ++foreground; }
};

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runtime is one instance for the whole program, so what one test leaves in it would reach
        // the next.
        resetEngine();
        setLogEcho(false);
        // The window backend's tests need no display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    void TearDown() override {
        resetEngine();
        setLogEcho(true);
    }
};

PlatformOptions headless(int w, int h, int maxFrames = 0) {
    PlatformOptions o;
    o.backend = "headless";
    o.widthPixels = w;
    o.heightPixels = h;
    o.maxFrames = maxFrames;
    return o;
}

TEST_F(PlatformTest, TheChosenPlatformDrawsForRuntimeUntilItGoes) {
    auto platform = createPlatform(headless(40, 30));
    ASSERT_TRUE(platform);
    EXPECT_STREQ(platform->name(), "headless");
    EXPECT_EQ(platform->screenSizePixels(), Size(40, 30));
    EXPECT_EQ(Runtime::instance().getFrameSize(), Size(40, 30));
    EXPECT_EQ(Runtime::instance().renderer(), &platform->renderer());
    // Destroying the platform takes its renderer too, so Runtime has to let go of its pointer or
    // it would point at freed memory.
    platform.reset();
    EXPECT_EQ(Runtime::instance().renderer(), nullptr);
}

TEST_F(PlatformTest, AnUnknownBackendGivesNullAndSaysWhichExist) {
    PlatformOptions o;
    o.backend = "vulkan";
    EXPECT_FALSE(createPlatform(o));
    EXPECT_EQ(logLinesMentioning("\"vulkan\""), 1);
    EXPECT_EQ(logLinesMentioning("headless"), 1);
}

TEST_F(PlatformTest, RunLaunchesThenStepsUntilTheEndOrTheFrameLimit) {
    struct Case {
        const char* name;
        bool launchResult;
        int endAfterFrames, maxFrames;
        int exitCode;
        std::uint64_t framesRun;
    };
    // The frame in which the app asks to end is still counted, so asking on the third gives 3,
    // well before the limit of 100. With endAfterFrames 0 the limit of 5 stops the run, also with
    // exit code 0.
    for (const Case& c : std::vector<Case>{{"ends when the game asks", true, 3, 100, 0, 3},
                                           {"stops at the frame limit", true, 0, 5, 0, 5},
                                           {"a failed launch runs no frame", false, 0, 5, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // The frame count belongs to Runtime, not to the platform, so without a reset a case would
        // not be measured from its own start.
        resetEngine();
        HeadlessPlatform platform(headless(64, 96, c.maxFrames));
        TestApp app;
        app.launchResult = c.launchResult;
        app.endAfterFrames = c.endAfterFrames;
        EXPECT_EQ(platform.run(app), c.exitCode);
        EXPECT_EQ(app.launched, 1);
        EXPECT_EQ(Runtime::instance().frameCount(), c.framesRun);
    }
}

TEST_F(PlatformTest, BackgroundAndForegroundReachTheAppOncePerChange) {
    HeadlessPlatform platform(64, 96);
    TestApp app;
    // launchApp starts the app without the frame loop, so the test makes the changes itself. The
    // first enterForeground and the second enterBackground change nothing and must not be
    // reported.
    ASSERT_TRUE(platform.launchApp(app));
    platform.enterForeground();  // already in front
    platform.enterBackground();
    platform.enterBackground();
    EXPECT_TRUE(platform.isInBackground());
    platform.enterForeground();
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
}

TEST_F(PlatformTest, AScreenshotHoldsTheLastFrame) {
    testing_support::TempDir dir;
    HeadlessPlatform platform(64, 96);
    TestApp app;
    ASSERT_TRUE(platform.launchApp(app));
    platform.stepFrames(2);
    ASSERT_TRUE(platform.saveScreenshot(dir.file("shot.png")));
    std::optional<Image> saved =
        decodeImage(*engine::Resources::readFileAtPath(dir.file("shot.png")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 64);
    EXPECT_EQ(saved->height, 96);
    // PNG loses nothing, so the decoded bytes can be compared exactly with those read back from
    // the renderer.
    EXPECT_EQ(saved->rgba, platform.readPixels().rgba);
    EXPECT_TRUE(colorNear(*saved, 10, 10, kRed));

    EXPECT_FALSE(platform.saveScreenshot(dir.file("no/such/folder/shot.png")));
    EXPECT_EQ(logLinesMentioning("no/such/folder/shot.png"), 1);
}

TEST_F(PlatformTest, ATextureOutlivesTheRendererThatCopiedIt) {
    auto texture = solidTexture(2, 2, kGreen);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        resetEngine();
        // Made anew in each round and destroyed at its end, while `texture` lives on through both.
        HeadlessPlatform platform(16, 16);
        Runtime::instance().setDesignResolution(16, 16, ResolutionPolicy::ShowAll);
        auto scene = Scene::create();
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(8, 8);
        sprite->setScale(4);
        scene->addChild(sprite);
        Runtime::instance().runWithScene(scene);
        platform.stepFrames(1);
        // The second renderer must make its own copy, not use the first one's.
        EXPECT_TRUE(colorNear(platform.readPixels(), 8, 8, kGreen));
    }
    // Runtime still has the last scene, whose sprite holds the texture. The reset drops that
    // reference, so that texture.reset() below really destroys it.
    resetEngine();
    // Its device copy goes after its renderer: freeing it again would hand SDL a dead texture,
    // which SDL reports as an error (or worse).
    SDL_ClearError();
    texture.reset();
    EXPECT_STREQ(SDL_GetError(), "");
}

// --- the window backend, on SDL's dummy video driver ---

PlatformOptions window(int w, int h, int maxFrames) {
    PlatformOptions o;
    o.backend = "sdl";
    o.widthPixels = w;
    o.heightPixels = h;
    o.title = "platform test";
    o.maxFrames = maxFrames;
    return o;
}

void push(SDL_Event e) {
    // SDL copies the event into its queue, so a local one will do. Anything but 1 means it was
    // filtered out or failed. The assertion leaves this helper, not the test that called it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(PlatformTest, TheWindowBackendTurnsSdlEventsIntoTouchesKeysAndLifecycle) {
    auto platform = createPlatform(window(64, 96, 3));
    ASSERT_TRUE(platform) << "the dummy video driver should give a window";
    EXPECT_STREQ(platform->name(), "sdl");
    EXPECT_EQ(platform->screenSizePixels(), Size(64, 96));

    std::vector<std::string> seen;
    auto touches = TouchListener::create();
    touches->onBegan = [&](Touch& t) {
        seen.push_back("began " + std::to_string(int(t.getLocation().x)) + "," +
                       std::to_string(int(t.getLocation().y)));
        return true;
    };
    touches->onEnded = [&](Touch& t) {
        seen.push_back("ended " + std::to_string(int(t.getLocation().x)) + "," +
                       std::to_string(int(t.getLocation().y)));
    };
    auto keys = KeyListener::create();
    keys->onKeyPressed = [&](KeyCode k) { seen.push_back("pressed " + std::to_string(int(k))); };
    keys->onKeyReleased = [&](KeyCode k) { seen.push_back("released " + std::to_string(int(k))); };
    Runtime::instance().events().addTouchListener(touches.get(), 1);
    Runtime::instance().events().addKeyListener(keys.get(), 1);

    // These wait in SDL's queue until run() has launched the app and so set the 32 x 48 design. A
    // pixel is then half a unit, with y counted from the bottom: x is 20 / 2 = 10 and y is (96 -
    // 30) / 2 = 33.
    push(sdl_events::mouse(SDL_MOUSEBUTTONDOWN, 20, 30));  // design (10, 33)
    push(sdl_events::mouse(SDL_MOUSEBUTTONUP, 40, 90));    // design (20, 3)
    push(sdl_events::key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    push(sdl_events::key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    // A minimized window counts as going to the background, but the run below still gets its three
    // frames.
    SDL_Event minimized{};
    minimized.type = SDL_WINDOWEVENT;
    minimized.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(minimized);

    TestApp app;
    EXPECT_EQ(platform->run(app), 0);
    EXPECT_EQ(Runtime::instance().frameCount(), 3u);
    const std::string back = std::to_string(int(KeyCode::Back));
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10,33", "ended 20,3", "pressed " + back,
                                              "released " + back}));
    EXPECT_EQ(app.background, 1);
    auto* drawn = dynamic_cast<SdlRenderer*>(&platform->renderer());
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(colorNear(drawn->readPixels(), 10, 10, kRed));
}

TEST_F(PlatformTest, ClosingTheWindowEndsTheRun) {
    auto platform = createPlatform(window(64, 96, 50));
    ASSERT_TRUE(platform);
    // Queued before the run, the quit is seen ahead of the first frame, so none is counted. It is
    // a normal end, with exit code 0.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    TestApp app;
    EXPECT_EQ(platform->run(app), 0);
    EXPECT_EQ(Runtime::instance().frameCount(), 0u);
}

TEST_F(PlatformTest, TheWindowShrinksToFitTheDesktop) {
    // The display's size is needed before there is a platform to start SDL's video. SDL counts
    // these starts, so this one is matched by the SDL_QuitSubSystem at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    // Too high to fit by design: with 768 usable rows it asks for 768 x 1536, and 384 x 768 is the
    // largest window of that shape.
    auto platform = createPlatform(window(usable.h, usable.h * 2, 1));  // twice as tall as wide
    ASSERT_TRUE(platform);
    // The app still sees the screen it asked for, drawn into a smaller window of its shape.
    EXPECT_EQ(platform->screenSizePixels(), Size(usable.h, usable.h * 2));
    auto* sdl = dynamic_cast<SdlPlatform*>(platform.get());
    ASSERT_TRUE(sdl);
    const Size size = sdl->outputPixels();
    EXPECT_LE(size.height, usable.h);
    // The width is a whole number of pixels, and doubling it doubles its rounding, hence the 2
    // pixels of slack.
    EXPECT_NEAR(size.width * 2, size.height, 2);  // the shape is kept
    // Destroyed by hand, as it would otherwise outlast the test's own hold on SDL's video.
    platform.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(PlatformTest, F12SavesNumberedScreenshotsAndNeverReplacesOne) {
    testing_support::TempDir dir;
    { std::ofstream(dir.file("screenshot-0001.png")) << "keep"; }
    PlatformOptions options = window(64, 96, 2);
    options.screenshotFolder = dir.path().string();
    auto platform = createPlatform(options);
    ASSERT_TRUE(platform);
    auto* sdl = dynamic_cast<SdlPlatform*>(platform.get());
    ASSERT_TRUE(sdl);
    SDL_Event f12 = sdl_events::key(SDL_KEYDOWN, SDL_SCANCODE_F12);
    push(f12);
    TestApp app;
    EXPECT_EQ(platform->run(app), 0);
    // Number 1 is taken, so F12 during the run gets 2, and the direct call after it gets 3.
    EXPECT_TRUE(std::filesystem::exists(dir.file("screenshot-0002.png")));

    EXPECT_EQ(sdl->saveNumberedScreenshot(), dir.file("screenshot-0003.png"));
    std::optional<Image> saved =
        decodeImage(*engine::Resources::readFileAtPath(dir.file("screenshot-0003.png")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 64);
    EXPECT_EQ(saved->height, 96);
    EXPECT_TRUE(colorNear(*saved, 10, 10, kRed));
    EXPECT_EQ(*engine::Resources::readFileAtPath(dir.file("screenshot-0001.png")), "keep");
}

// The dummy driver has no accelerated renderer: SDL's software renderer draws into the window's
// surface, and so does the engine's own drawing. A resize frees that surface and SDL makes
// another: each frame must be drawn into the one the window shows, also after a resize back to
// the first size (where a forgotten, freed surface would still look the right size).
TEST_F(PlatformTest, AResizedWindowShowsEachFrameInItsNewSurface) {
    auto platform = createPlatform(window(64, 96, 0));
    ASSERT_TRUE(platform);
    auto* sdl = dynamic_cast<SdlPlatform*>(platform.get());
    ASSERT_TRUE(sdl);
    auto& renderer = dynamic_cast<SdlRenderer&>(platform->renderer());
    SDL_Window* shown = SDL_RenderGetWindow(renderer.sdlRenderer());
    TestApp app;
    ASSERT_TRUE(sdl->start(app));
    struct Step {
        int width, height;
        int redX;  // a column the red screen covers; the bands (x < redX - 10) stay black
    };
    // At 100 x 96 the red picture stays 64 wide, as the height allows no more, which leaves (100 -
    // 64) / 2 = 18 black columns on each side. Column 28 is then 10 inside the red, and 28 - 20 =
    // 8 lies in the left band.
    for (const Step& s : {Step{64, 96, 10}, Step{100, 96, 28}, Step{64, 96, 10}}) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        SDL_SetWindowSize(shown, s.width, s.height);
        ASSERT_TRUE(sdl->step(1.0 / 60));
        // The renderer's own drawing went into the surface the window shows now.
        if (SoftwareTriangles::matchesLinkedSdl()) {
            // Asked for again at each size, since a pointer kept from before the resize would be
            // to a freed surface.
            EXPECT_EQ(renderer.surface(), SDL_GetWindowSurface(shown));
        }
        const Image frame = renderer.readPixels();
        ASSERT_EQ(frame.width, s.width);
        EXPECT_TRUE(colorNear(frame, s.redX, 48, kRed));
        if (s.redX > 10) {
            EXPECT_TRUE(colorNear(frame, s.redX - 20, 48, kBlack));
        }
    }
}

TEST_F(PlatformTest, F11TogglesDesktopFullScreenAndTheAppKeepsItsScreen) {
    auto platform = createPlatform(window(64, 96, 1));
    ASSERT_TRUE(platform);
    auto* sdl = dynamic_cast<SdlPlatform*>(platform.get());
    ASSERT_TRUE(sdl);
    ASSERT_FALSE(sdl->isFullscreen());
    push(sdl_events::key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    TestApp app;
    // The key is handled within the single frame allowed, and the window stays full screen when
    // the run is over, so the test toggles it back itself.
    EXPECT_EQ(platform->run(app), 0);
    EXPECT_TRUE(sdl->isFullscreen());
    EXPECT_EQ(platform->screenSizePixels(), Size(64, 96));
    sdl->toggleFullscreen();
    EXPECT_FALSE(sdl->isFullscreen());
}

}  // namespace
}  // namespace render_test
