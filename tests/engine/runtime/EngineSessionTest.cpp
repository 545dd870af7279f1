// What a session opens and closes: sounds found through the resources, and only below the roots;
// sounds held in the background stay silent to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TempDir.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/runtime/EngineSession.h"
#include "headless/HeadlessPlatform.h"
#include "headless/RecordingAudio.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioPlayer;

TEST(EngineSessionTest, SoundsAreFoundBelowTheRootsAndNowhereElse) {
    testing_support::TempDir root;
    testing_support::TempDir elsewhere;
    root.write("sounds/pop.mp3", "not decoded by the recording backend");
    // A sound missing below the root, but found under the same name in the current folder.
    elsewhere.write("sounds/theme.mp3", "not decoded by the recording backend");
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere.path());

    engine::RecordingAudioBackend* recording = nullptr;
    {
        engine::SessionOptions options;
        options.resourceRoots = std::vector<std::string>{root.path().string()};
        options.store = ":memory:";
        options.audio = [&recording] {
            auto backend = std::make_unique<engine::RecordingAudioBackend>();
            recording = backend.get();
            return backend;
        };
        engine::EngineSession session(std::move(options));
        AudioPlayer& audio = AudioPlayer::instance();
        EXPECT_GE(audio.play("sounds/pop.mp3", false), 0);
        EXPECT_LT(audio.play("sounds/theme.mp3", false), 0);
        ASSERT_EQ(recording->plays().size(), 1u);
        EXPECT_EQ(fs::path(recording->plays()[0].fullPath), root.path() / "sounds/pop.mp3");
    }
    fs::current_path(previous);
    engine::clearLogRecords();
}

// Writes down whether held sounds were let go while still playing.
class HoldWatchingBackend final : public engine::AudioBackend {
  public:
    explicit HoldWatchingBackend(bool* resumedWhilePlaying) : resumed_(resumedWhilePlaying) {}
    int play(const std::string&, const std::string&, bool, float) override {
        playing_ = true;
        return nextSoundId();
    }
    void stop(int) override { playing_ = false; }
    void stopAll() override { playing_ = false; }
    bool isPlaying(int) override { return playing_; }
    void pauseAll() override {}
    void resumeAll() override { *resumed_ = *resumed_ || playing_; }

  private:
    bool* resumed_;
    bool playing_ = false;
};

TEST(EngineSessionTest, ASessionEndingInTheBackgroundNeverLetsItsSoundsGoOn) {
    testing_support::TempDir root;
    root.write("sounds/theme.mp3", "not decoded");
    bool resumedWhilePlaying = false;
    {
        engine::SessionOptions options;
        options.resourceRoots = std::vector<std::string>{root.path().string()};
        options.store = ":memory:";
        options.audio = [&] { return std::make_unique<HoldWatchingBackend>(&resumedWhilePlaying); };
        options.platform = [] { return std::make_unique<engine::HeadlessPlatform>(64, 64); };
        engine::EngineSession session(std::move(options));
        ASSERT_GE(AudioPlayer::instance().play("sounds/theme.mp3", true), 0);
        // The desktop program goes to the background (saving) before it ends.
        session.platform()->enterBackground();
    }
    EXPECT_FALSE(resumedWhilePlaying);
    EXPECT_FALSE(AudioPlayer::instance().isHeld());
}

}  // namespace
