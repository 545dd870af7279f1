// The facade over the recording backend: what reaches the backend, ids, stops, missing files.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TempDir.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Log.h"
#include "headless/RecordingAudio.h"

using engine::AudioEvent;
using engine::AudioPlayer;
using engine::RecordingAudioBackend;

namespace {

// Runs each test on the single AudioPlayer instance, with a recording backend that keeps a list of
// requests and a resolver that points names into a temporary folder. The instance outlives the
// fixture, so backend, resolver and log are set up before each test and given back after it; a
// test may swap any of them in between.
class AudioPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tests compare absolute record counts, so each one has to begin with an empty log.
        engine::clearLogRecords();
        dir_.write("sounds/pop.mp3", "not decoded by the recording backend");
        dir_.write("sounds/theme.mp3", "not decoded by the recording backend");
        recording_ = installRecording();
        player().setPathResolver([this](const std::string& file) { return dir_.file(file); });
    }
    void TearDown() override {
        player().setBackend(nullptr);
        // The resolver captures the fixture, which is destroyed after this while the player lives
        // on; left in place, it would point at a dead object.
        player().setPathResolver(nullptr);
        engine::clearLogRecords();
    }

    static AudioPlayer& player() { return AudioPlayer::instance(); }
    static RecordingAudioBackend* installRecording() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the move empties the unique_ptr. Treat it as valid only
        // until the next setBackend call.
        RecordingAudioBackend* raw = backend.get();
        player().setBackend(std::move(backend));
        return raw;
    }

    testing_support::TempDir dir_;
    RecordingAudioBackend* recording_ = nullptr;  // owned by the player
};

}  // namespace

TEST_F(AudioPlayerTest, PlaysReachTheBackendWithTheResolvedPathAndNewIds) {
    struct Request {
        const char* file;
        bool loop;
        float volume;
    };
    const std::vector<Request> requests = {
        {"sounds/pop.mp3", false, 1.0f},
        {"sounds/pop.mp3", false, 0.5f},  // a second copy of the same effect
        {"sounds/theme.mp3", true, 0.8f},
    };
    std::vector<int> ids;
    for (const auto& r : requests)
        ids.push_back(player().play(r.file, r.loop, r.volume));

    auto plays = recording_->plays();
    ASSERT_EQ(plays.size(), requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plays[i].name, requests[i].file);
        EXPECT_EQ(plays[i].fullPath, dir_.file(requests[i].file));
        EXPECT_EQ(plays[i].loop, requests[i].loop);
        EXPECT_FLOAT_EQ(plays[i].volume, requests[i].volume);
        EXPECT_EQ(plays[i].id, ids[i]);
        EXPECT_GE(ids[i], 0);
        EXPECT_TRUE(player().isPlaying(ids[i]));
    }
    // A set drops repeats, so three plays must leave three members, even though two of them ask
    // for the same file.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "ids repeat";
    EXPECT_TRUE(engine::logRecords().empty());
}

TEST_F(AudioPlayerTest, StopEndsOnlyItsSoundAndStrayIdsAreHarmless) {
    int first = player().play("sounds/pop.mp3");
    int second = player().play("sounds/pop.mp3");
    player().stop(first);
    EXPECT_FALSE(player().isPlaying(first));
    EXPECT_TRUE(player().isPlaying(second));

    // Counted after the first stop, so the next check sees only what stop(-1) adds.
    std::size_t eventsBefore = recording_->events().size();
    player().stop(-1);
    EXPECT_EQ(recording_->events().size(), eventsBefore) << "stop(-1) reached the backend";
    // Unlike -1, a non-negative id that was never handed out is still passed on to the backend,
    // which has to ignore it.
    player().stop(second + 1000);
    player().stop(first);  // a second stop of the same id
    EXPECT_TRUE(player().isPlaying(second));
    EXPECT_FALSE(player().isPlaying(-1));

    player().stopAll();
    EXPECT_FALSE(player().isPlaying(second));
    // Four stops are recorded: first, second + 1000, first again, and the StopAll event, which
    // this list includes. stop(-1) adds none.
    auto stops = recording_->stops();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[0].id, first);
    EXPECT_EQ(stops.back().kind, AudioEvent::Kind::StopAll);
    EXPECT_EQ(recording_->events().back().kind, AudioEvent::Kind::StopAll);
}

TEST_F(AudioPlayerTest, MissingFilesPlayNothingAndAreLoggedOncePerName) {
    // Writing a file below it makes folder.mp3 a directory, so the path exists but cannot be
    // played. Checking for mere existence would not catch this.
    dir_.write("sounds/folder.mp3/inside", "");  // a folder where a file should be
    player().setPathResolver([this](const std::string& file) {
        return file == "unknown.mp3" ? std::string() : dir_.file(file);
    });
    // Five requests under three names must leave three log records, in the order in which the
    // names were first asked for.
    const std::vector<std::string> missing = {"sounds/gone.mp3", "sounds/gone.mp3",
                                              "sounds/folder.mp3", "unknown.mp3", "unknown.mp3"};
    for (const auto& file : missing)
        EXPECT_EQ(player().play(file), -1) << file;

    EXPECT_TRUE(recording_->events().empty()) << "a missing file reached the backend";
    ASSERT_EQ(engine::logRecords().size(), 3u);
    EXPECT_NE(engine::logRecords()[0].text.find("sounds/gone.mp3"), std::string::npos);
    EXPECT_NE(engine::logRecords()[1].text.find("sounds/folder.mp3"), std::string::npos);
    EXPECT_NE(engine::logRecords()[2].text.find("unknown.mp3"), std::string::npos);
    EXPECT_GE(player().play("sounds/pop.mp3"), 0) << "a present file after missing ones";
}

TEST_F(AudioPlayerTest, WithoutAResolverTheNameIsThePath) {
    player().setPathResolver(nullptr);
    std::string path = dir_.file("sounds/pop.mp3");
    EXPECT_GE(player().play(path), 0);
    // The file exists only in the temporary folder, so without a resolver the bare relative name
    // does not find it.
    EXPECT_EQ(player().play("sounds/pop.mp3"), -1) << "resolved against the working folder";
    ASSERT_EQ(recording_->plays().size(), 1u);
    EXPECT_EQ(recording_->plays()[0].fullPath, path);
}

TEST_F(AudioPlayerTest, TheNullBackendGivesIdsAndPlaysNothing) {
    player().setBackend(nullptr);
    // Passing nullptr installs a NullAudioBackend rather than leaving the player without a
    // backend, so backend() can still return a reference. From here on recording_ must not be
    // used.
    ASSERT_NE(dynamic_cast<engine::NullAudioBackend*>(&player().backend()), nullptr);
    int a = player().play("sounds/pop.mp3");
    int b = player().play("sounds/pop.mp3");
    // Callers see a normal, distinct id instead of the -1 that stands for failure, yet isPlaying
    // reports false at once because nothing sounds.
    EXPECT_GE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_FALSE(player().isPlaying(a));
    player().stop(a);
    player().stopAll();
}

TEST_F(AudioPlayerTest, AnIdFromTheOldBackendNeverNamesASoundOfTheNewOne) {
    int old = player().play("sounds/theme.mp3", true);
    // The result is kept apart from recording_, which still names the replaced backend and must
    // not be read again in this test.
    RecordingAudioBackend* fresh = installRecording();
    int current = player().play("sounds/theme.mp3", true);
    EXPECT_NE(current, old);
    // If each backend numbered its sounds from the same start, old and current would be equal and
    // this call would silence the new theme. A caller may keep an id across a backend change, so
    // ids must stay distinct between backends.
    player().stop(old);
    EXPECT_TRUE(fresh->isPlaying(current));
}

TEST_F(AudioPlayerTest, SoundsAreHeldWhileAnyReasonLastsAndAcrossABackendChange) {
    using Kind = AudioEvent::Kind;
    // Reads recording_ at the time of the call, so it follows the member when a test installs
    // another backend.
    auto kinds = [this] {
        std::vector<Kind> k;
        for (const AudioEvent& e : recording_->events())
            k.push_back(e.kind);
        return k;
    };
    const int music = player().play("sounds/theme.mp3", true);
    // Two reasons overlap here. The first one set pauses the backend, the second adds no event,
    // and clearing Background changes nothing because FocusLost still holds. Only clearing the
    // last reason resumes, which gives one PauseAll and one ResumeAll for four calls.
    player().setHeld(AudioPlayer::HoldReason::Background, true);
    player().setHeld(AudioPlayer::HoldReason::FocusLost, true);
    player().setHeld(AudioPlayer::HoldReason::Background, false);
    EXPECT_TRUE(recording_->isPaused());
    player().setHeld(AudioPlayer::HoldReason::FocusLost, false);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::PauseAll, Kind::ResumeAll}));
    // A held sound still plays on when it is let go: nothing was stopped.
    EXPECT_TRUE(player().isPlaying(music));
    EXPECT_TRUE(recording_->stops().empty());

    // A backend chosen while the sounds are held starts held.
    player().setHeld(AudioPlayer::HoldReason::FocusLost, true);
    // No setHeld call follows the swap, so the paused state checked next can only come from
    // setBackend handing the current hold to the new backend.
    recording_ = installRecording();
    EXPECT_TRUE(recording_->isPaused());
    // The release has to reach the backend installed during the hold, or its sounds would stay
    // silent for good.
    player().setHeld(AudioPlayer::HoldReason::FocusLost, false);
    EXPECT_FALSE(recording_->isPaused());
    EXPECT_FALSE(player().isHeld());
}
