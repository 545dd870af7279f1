// Particle files that cannot be used: a log line naming the file, a system that emits nothing,
// and no crash while it runs and draws.
#include <string>

#include "ParticleTestSupport.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"

using namespace engine;
using particle_test::ParticleTest;

namespace {

// Adds a temporary folder as the resource root and an empty log to the running scene, so a test
// can write its own files and count the lines they cause.
class ParticleFileTest : public ParticleTest {
  protected:
    // The log is cleared last, so that lines written during the set-up are not counted by the
    // test.
    void SetUp() override {
        ParticleTest::SetUp();
        Resources::instance().reset();
        Resources::instance().setRoots({root_.path().string()});
        clearLogRecords();
        setLogEcho(false);
    }
    // Runs while root_ still exists, as members are destroyed only after TearDown; the resources
    // let go of the folder before it goes.
    void TearDown() override {
        setLogEcho(true);
        Resources::instance().reset();
        ParticleTest::TearDown();
    }
    // Counts records, not occurrences: a record that holds the text twice adds 1. The match is a
    // plain substring, so callers pass text that is specific enough.
    int logLinesMentioning(const std::string& text) const {
        int n = 0;
        for (const auto& r : logRecords())
            n += r.text.find(text) != std::string::npos;
        return n;
    }
    // Runs one second of frames. The system stays in the scene afterwards unless it removes
    // itself.
    void runAndDraw(const RefPtr<ParticleSystem>& system) {
        scene->addChild(system);
        step(60);
    }

    testing_support::TempDir root_;
};

// The plist element is left open: each file adds its own content and the closing tag, or leaves it
// out to be a cut file.
const char* kPlistHead = "<?xml version=\"1.0\"?><plist version=\"1.0\">";

}  // namespace

TEST_F(ParticleFileTest, UnusableFilesGiveALogLineAndAnEmptySystem) {
    root_.write("particles/garbage.plist", "this is not xml <<<");
    root_.write("particles/array.plist", std::string(kPlistHead) + "<array/></plist>");
    root_.write("particles/cut.plist", std::string(kPlistHead) + "<dict><key>life</key>");
    root_.write("particles/empty.plist", "");
    // Besides the four written files, this covers a name with no file behind it and one that
    // climbs out of the root.
    for (const char* name :
         {"particles/missing.plist", "particles/garbage.plist", "particles/array.plist",
          "particles/cut.plist", "particles/empty.plist", "../outside.plist"}) {
        SCOPED_TRACE(name);
        auto system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr);
        runAndDraw(system);
        EXPECT_EQ(system->getParticleCount(), 0u);
        // More than one line per file is accepted here; the exact count is the matter of the next
        // test.
        EXPECT_GE(logLinesMentioning(name), 1);
    }
    // beginFrame clears the batches, so this looks at the last frame drawn, after the last name.
    EXPECT_TRUE(renderer.batches.empty());
}

TEST_F(ParticleFileTest, EachUnusableFileIsLoggedOnce) {
    ParticleSystem::create("particles/missing.plist");
    ParticleSystem::create("particles/missing.plist");
    // The name is also used by the test above, so when both run in one process the memory of what
    // was logged must not carry over between tests.
    EXPECT_EQ(logLinesMentioning("particles/missing.plist"), 1);
}

TEST_F(ParticleFileTest, WrongValuesAreCorrectedAndLogged) {
    root_.write("particles/odd.plist",
                std::string(kPlistHead) +
                    "<dict><key>maxParticles</key><integer>-5</integer>"
                    "<key>life</key><string>long</string>"
                    "<key>startColor</key><string>red</string>"
                    "<key>endColor</key><dict><key>r</key><real>7</real></dict>"
                    "<key>blend</key><string>glow</string></dict></plist>");
    auto system = ParticleSystem::create("particles/odd.plist");
    // A negative count becomes 0, while a value of the wrong type or an unknown blend name gives
    // way to the default. The red of 7 is a number, so it is clamped instead.
    const ParticleDescription& d = system->description();
    EXPECT_EQ(d.maxParticles, 0);
    EXPECT_EQ(d.life, 1);
    EXPECT_EQ(d.startColor, (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(d.endColor.r, 1) << "channels are clamped to 0..1";
    EXPECT_EQ(d.blend, BlendMode::Normal);
    // The quotes belong to the searched text: they keep life from matching a longer key such as
    // lifeVariance. endColor is not in the list, so a log line for its clamping is not required.
    for (const char* key : {"maxParticles", "life", "startColor", "blend"}) {
        EXPECT_EQ(logLinesMentioning(std::string("\"") + key + "\""), 1) << key;
    }
    runAndDraw(system);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleFileTest, HugeParticleCountsAreCapped) {
    root_.write("particles/huge.plist", std::string(kPlistHead) +
                                            "<dict><key>maxParticles</key><real>1e30</real>"
                                            "</dict></plist>");
    // 1e30 does not fit an int, and converting it directly would be undefined behaviour, so the
    // cap has to be applied before the conversion.
    auto system = ParticleSystem::create("particles/huge.plist");
    EXPECT_EQ(system->description().maxParticles, ParticleDescription::kMostParticles);
}

TEST_F(ParticleFileTest, GoodFileLoadsItsKeysAndItsTextureFromItsOwnFolder) {
    root_.write("particles/stars.plist",
                std::string(kPlistHead) +
                    "<dict><key>texture</key><string>star.png</string>"
                    "<key>maxParticles</key><integer>30</integer>"
                    "<key>duration</key><real>0.5</real>"
                    "<key>life</key><real>0.25</real>"
                    "<key>gravityY</key><real>-10</real>"
                    "<key>startColor</key><dict><key>r</key><real>1</real><key>g</key>"
                    "<real>0.5</real><key>b</key><real>0</real><key>a</key><real>1</real></dict>"
                    "<key>blend</key><string>additive</string>"
                    "<key>autoRemove</key><false/></dict></plist>");
    // 4 x 4 pixels of 4 bytes make the 64 bytes. The width of 4 later tells this picture from the
    // dot, which is 32 wide.
    Image picture{4, 4, PixelBytes(64, 200)};
    std::string why;
    ASSERT_TRUE(savePng(picture, root_.file("particles/star.png"), &why)) << why;
    auto system = ParticleSystem::create("particles/stars.plist");
    const ParticleDescription& d = system->description();
    EXPECT_EQ(d.maxParticles, 30);
    EXPECT_FLOAT_EQ(d.duration, 0.5f);
    // No emissionRate is given, so the rate is maxParticles / life = 30 / 0.25.
    EXPECT_FLOAT_EQ(d.effectiveEmissionRate(), 120);
    EXPECT_EQ(d.gravity, Vec2(0, -10));
    EXPECT_EQ(d.startColor, (Color4F{1, 0.5f, 0, 1}));
    EXPECT_EQ(d.blend, BlendMode::Additive);
    EXPECT_FALSE(d.autoRemove);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->pixelWidth(), 4);
    EXPECT_TRUE(logRecords().empty());
    // Emission for 0.5 s and a life of 0.25 s are over well within this second, so a parent that
    // is still set shows that autoRemove false was obeyed.
    runAndDraw(system);
    EXPECT_EQ(system->getParent(), scene.get());
    TextureCache::instance().removeAll();
}

TEST_F(ParticleFileTest, MissingTextureFallsBackToTheDot) {
    root_.write("particles/lost.plist", std::string(kPlistHead) +
                                            "<dict><key>texture</key><string>lost.png</string>"
                                            "</dict></plist>");
    auto system = ParticleSystem::create("particles/lost.plist");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->pixelWidth(), 32);
    EXPECT_GE(logLinesMentioning("lost.png"), 1);
    // Unlike an unusable particle file, a missing picture must not stop the emission.
    runAndDraw(system);
    EXPECT_GT(system->getParticleCount(), 0u);
}
