// The SDL_mixer backend on SDL's dummy driver: the real mixing code, no device.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Log.h"
#include "sdl/SdlAudioBackend.h"

using engine::AudioBackend;
using engine::SdlAudioBackend;

namespace {

// Writes the low `bytes` bytes of the value, lowest first, as WAV fields require. For example,
// 22050 is 0x5622, so four bytes come out as 22 56 00 00.
void putLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV of a sine tone.
void writeWav(const std::string& path, int milliseconds, double toneHz) {
    constexpr int kRate = 22050;
    // Multiplying before dividing keeps the integer result exact: 20 ms gives 22050 * 20 / 1000 =
    // 441 frames, which is 882 bytes of data.
    const int frames = kRate * milliseconds / 1000;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes of its own tag and size field. The other header bytes
    // make 36, so 882 bytes of data give 918 in a file of 926 bytes.
    putLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLE(out, 16, 4);         // fmt chunk size
    putLE(out, 1, 2);          // PCM
    putLE(out, 1, 2);          // mono
    putLE(out, kRate, 4);      // frames per second
    putLE(out, kRate * 2, 4);  // bytes per second
    putLE(out, 2, 2);          // bytes per frame
    putLE(out, 16, 2);         // bits per sample
    out.write("data", 4);
    putLE(out, dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        // A peak of 8000 stays well inside the 16-bit range of 32767, so the cast below cannot
        // overflow.
        double sample = std::sin(2 * M_PI * toneHz * i / kRate) * 8000;
        // The cast to signed 16 bits drops the fraction, and the one to unsigned keeps the bit
        // pattern, so -1 is written as FF FF.
        putLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)), 2);
    }
}

// Opens a real mixer on the dummy driver for each test, with a 20 ms beep to play. Tests work
// through the AudioBackend interface; sdl_ is a second view of the same object for what only the
// SDL class offers, such as its channel count.
class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::clearLogRecords();
        beep_ = dir_.file("beep.wav");
        writeWav(beep_, 20, 880);
        backend_ = SdlAudioBackend::create({"dummy"});
        // When no driver opens, create returns a null backend instead of failing, so the cast is
        // what tells the two apart. The fatal check then keeps the test body from running.
        sdl_ = dynamic_cast<SdlAudioBackend*>(backend_.get());
        ASSERT_NE(sdl_, nullptr) << "SDL's dummy audio driver did not open";
    }
    void TearDown() override {
        // Closes the mixer before the log is cleared, so anything written while closing is dropped
        // too. sdl_ dangles from here on.
        backend_.reset();
        engine::clearLogRecords();
    }

    int playLooping() { return backend_->play("beep.wav", beep_, true, 0.5f); }

    testing_support::TempDir dir_;
    std::string beep_;
    std::unique_ptr<AudioBackend> backend_;
    SdlAudioBackend* sdl_ = nullptr;
};

}  // namespace

// Looping sounds keep playing until stopped, so the checks below do not race the mixer.
TEST_F(SdlAudioBackendTest, OverlappingCopiesPlayOnTheirOwnAndStopSeparately) {
    int a = playLooping();
    int b = playLooping();
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend_->isPlaying(a));
    EXPECT_TRUE(backend_->isPlaying(b));
    backend_->stop(a);
    EXPECT_FALSE(backend_->isPlaying(a));
    EXPECT_TRUE(backend_->isPlaying(b));
    EXPECT_TRUE(engine::logRecords().empty());
}

TEST_F(SdlAudioBackendTest, AStaleIdLeavesTheSoundThatReusedItsChannelAlone) {
    int stale = playLooping();
    backend_->stop(stale);
    int current = playLooping();  // the first free channel: the one `stale` had
    // An id names one play, not a channel. If it were just the channel number, this late stop
    // would silence `current`, which now sits on the same channel.
    backend_->stop(stale);
    EXPECT_FALSE(backend_->isPlaying(stale));
    EXPECT_TRUE(backend_->isPlaying(current));
    backend_->stop(-1);
    backend_->stop(current + 1000);
    EXPECT_TRUE(backend_->isPlaying(current));
}

TEST_F(SdlAudioBackendTest, ASoundThatEndedByItselfNoLongerPlaysAndItsIdGoesStale) {
    int once = backend_->play("beep.wav", beep_, false, 1.0f);
    ASSERT_GE(once, 0);
    // The dummy driver mixes in real time; 20 ms of sound ends long before this bound.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls because the mixer finishes the sound in its own time. The deadline only turns a sound
    // that never ends into a failure instead of a hang.
    while (backend_->isPlaying(once) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(backend_->isPlaying(once));
    // The finished sound has freed its channel, so this one can take it over; stopping the old id
    // must then leave it alone, just as after an explicit stop.
    int current = playLooping();
    backend_->stop(once);
    EXPECT_TRUE(backend_->isPlaying(current));
}

TEST_F(SdlAudioBackendTest, StopAllStopsEverySoundAndPlayingGoesOn) {
    std::vector<int> ids = {playLooping(), playLooping(), playLooping()};
    backend_->stopAll();
    for (int id : ids)
        EXPECT_FALSE(backend_->isPlaying(id));
    EXPECT_TRUE(backend_->isPlaying(playLooping()));
}

TEST_F(SdlAudioBackendTest, MoreSoundsThanChannelsGetMoreChannels) {
    std::vector<int> ids;
    // None of these looping sounds ends by itself, so the last eight find no free channel and the
    // backend has to add some.
    for (int i = 0; i < SdlAudioBackend::kInitialChannels + 8; ++i)
        ids.push_back(playLooping());
    // Checked only after all have started, so that a sound cut off to make room for a later one
    // would show up here.
    for (int id : ids) {
        ASSERT_GE(id, 0);
        EXPECT_TRUE(backend_->isPlaying(id));
    }
    EXPECT_GT(sdl_->channelCount(), SdlAudioBackend::kInitialChannels);
}

TEST_F(SdlAudioBackendTest, AFileThatIsNotAudioIsLoggedOnceAndPlaysNothing) {
    // The text begins with the RIFF tag but has no valid WAVE structure behind it, so loading has
    // to fail on the content, not on a missing file.
    std::string noise = dir_.write("noise.wav", "RIFF but not really a wave file");
    EXPECT_EQ(backend_->play("noise.wav", noise, false, 1.0f), -1);
    EXPECT_EQ(backend_->play("noise.wav", noise, true, 1.0f), -1);
    // Two failed tries under one name leave one record, even though they differ in looping.
    ASSERT_EQ(engine::logRecords().size(), 1u);
    EXPECT_NE(engine::logRecords()[0].text.find("noise.wav"), std::string::npos);
    EXPECT_GE(playLooping(), 0) << "a good file after a bad one";
}

TEST(SdlAudioDriverTest, EachDriverIsTriedInTurnAndNoneLeavesTheNullBackend) {
    struct Case {
        std::vector<std::string> drivers;
        bool expectSdl;
    };
    const std::vector<Case> cases = {
        {{"no-such-driver", "dummy"}, true},
        {{"no-such-driver", "no-other-driver"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drivers[0] + ", " + c.drivers[1]);
        engine::clearLogRecords();
        // The backend is destroyed at the end of each round, so the next case does not start with
        // the previous driver still open.
        auto backend = SdlAudioBackend::create(c.drivers);
        EXPECT_EQ(dynamic_cast<SdlAudioBackend*>(backend.get()) != nullptr, c.expectSdl);
        EXPECT_EQ(dynamic_cast<engine::NullAudioBackend*>(backend.get()) != nullptr, !c.expectSdl);
        ASSERT_EQ(engine::logRecords().size(), 1u) << "one line says which driver plays, or none";
        EXPECT_NE(engine::logRecords()[0].text.find("no-such-driver"), std::string::npos);
    }
    // This test has no fixture to clear the log after it.
    engine::clearLogRecords();
}

TEST_F(SdlAudioBackendTest, HeldSoundsStayOnTheirChannelsAndOnesStartedMeanwhileStartHeld) {
    const int music = playLooping();
    ASSERT_GE(music, 0);
    // With -1, Mix_Paused returns the number of paused channels, not a yes or no, so the checks
    // below expect 0, 1 and 2.
    EXPECT_EQ(Mix_Paused(-1), 0);
    // SDL_mixer marks a channel paused with SDL's clock in milliseconds, and 0 means not paused:
    // a pause within the first millisecond after SDL started would not hold anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    backend_->pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 1);
    // Played once and only 20 ms long, yet it cannot end before the checks below, because a held
    // channel does not advance.
    const int effect = backend_->play("beep.wav", beep_, false, 1.0f);
    ASSERT_GE(effect, 0);
    EXPECT_EQ(Mix_Paused(-1), 2) << "a sound started while held must not sound";
    EXPECT_TRUE(backend_->isPlaying(music));
    // A held sound still counts as playing; otherwise callers would take a pause for the end of
    // the sound.
    EXPECT_TRUE(backend_->isPlaying(effect));
    backend_->resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Only the looping sound is checked, since the short effect may already have ended after the
    // resume.
    EXPECT_TRUE(backend_->isPlaying(music));
    const int after = backend_->play("beep.wav", beep_, true, 1.0f);
    EXPECT_GE(after, 0);
    EXPECT_EQ(Mix_Paused(-1), 0) << "after resuming, new sounds play at once";
}
