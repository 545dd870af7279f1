// The audio manager on the recording backend: the switches, the music id and its stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/storage/KeyValueStore.h"
#include "headless/RecordingAudio.h"
#include "services/AudioManager.h"
#include "services/GameData.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

const char* const kMusic = "sounds/game_music.mp3";
const char* const kClick = "sounds/button_click.wav";

// The manager is one object for the whole process, while the harness, and with it the recorded
// events, is new for each test. A music id can therefore carry over from an earlier test, but
// events cannot.
class AudioManagerTest : public ::testing::Test {
  protected:
    AudioManager& audio() { return *AudioManager::getInstance(); }
    const std::vector<AudioEvent>& events() { return harness_.audio().events(); }
    testing_support::GameHarness harness_;
};

// The manager lives for the whole process, so this holds only before any track was started:
// it runs first in this program and alone under ctest.
TEST_F(AudioManagerTest, StopMusicBeforeAnyTrackStopsIdMinusOne) {
    ASSERT_EQ(audio().getMusicId(), -1) << "a track was started earlier in this process";
    audio().playSound(kClick);
    // The effect's id is kept, to show later that the stop did not touch it.
    const int effect = harness_.audio().plays().at(0).id;
    audio().stopMusic();  // stops id -1: nothing, and the effect goes on
    EXPECT_EQ(audio().getMusicId(), -1);
    EXPECT_EQ(harness_.audio().stops().size(), 0u);
    EXPECT_TRUE(harness_.audio().isPlaying(effect));
}

TEST_F(AudioManagerTest, EffectsPlayOnceAtFullVolumeAndOverlap) {
    audio().playSound(kClick);
    audio().playSound(kClick);
    const auto plays = harness_.audio().plays();
    ASSERT_EQ(plays.size(), 2u);
    for (const auto& play : plays) {
        EXPECT_EQ(play.name, kClick);
        EXPECT_FALSE(play.loop);
        EXPECT_FLOAT_EQ(play.volume, 1.0f);
    }
    // Different ids, both still playing, show that the second call started a new sound and did not
    // restart the first.
    EXPECT_NE(plays[0].id, plays[1].id);
    EXPECT_TRUE(harness_.audio().isPlaying(plays[0].id));
    EXPECT_TRUE(harness_.audio().isPlaying(plays[1].id));
}

TEST_F(AudioManagerTest, SoundSwitchIsReadAtEveryCall) {
    GameData::getInstance()->setSoundOn(false);
    audio().playSound(kClick);
    // No event of any kind: with the switch off the backend is not called at all.
    EXPECT_TRUE(events().empty());
    // Written behind the manager's back: it keeps no copy.
    engine::KeyValueStore::instance().setBool("sound", true);
    audio().playSound(kClick);
    // Exactly one click is on record, the one played after the switch went back on.
    EXPECT_EQ(harness_.playedSounds(), std::vector<std::string>{kClick});
}

TEST_F(AudioManagerTest, PlayMusicStopsTheOldTrackFirstAndKeepsTheNewId) {
    audio().playMusic(kMusic);
    ASSERT_EQ(harness_.audio().plays().size(), 1u);
    // Copied out, because clearSounds empties the record and the id is needed afterwards.
    const AudioEvent first = harness_.audio().plays()[0];
    EXPECT_TRUE(first.loop);
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    EXPECT_EQ(audio().getMusicId(), first.id);

    harness_.clearSounds();
    // The same track again, now without looping: the old one is stopped even though the name has
    // not changed.
    audio().playMusic(kMusic, false);
    ASSERT_EQ(events().size(), 2u);
    // The order is the point here: a stop after the play would let the two tracks sound together
    // for a moment.
    EXPECT_EQ(events()[0].kind, Kind::Stop);
    EXPECT_EQ(events()[0].id, first.id);
    EXPECT_EQ(events()[1].kind, Kind::Play);
    EXPECT_FALSE(events()[1].loop);
    EXPECT_EQ(audio().getMusicId(), events()[1].id);
    EXPECT_FALSE(harness_.audio().isPlaying(first.id));
}

TEST_F(AudioManagerTest, WithMusicOffPlayMusicOnlyStopsAndTheIdStays) {
    audio().playMusic(kMusic);
    const int id = audio().getMusicId();
    // A real id is needed, or an id that stays could not be told from the -1 held before any
    // track.
    ASSERT_GE(id, 0);
    GameData::getInstance()->setMusicOn(false);
    // Cleared after the switch is turned off, so that only what playMusic does next is counted.
    harness_.clearSounds();

    audio().playMusic(kMusic);
    EXPECT_TRUE(harness_.audio().plays().empty());
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].id, id);
    EXPECT_EQ(audio().getMusicId(), id);

    audio().stopMusic();  // the old id again, harmlessly
    // The id is kept after a stop, so a further stopMusic sends it a second time.
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[1].kind, Kind::Stop);
    EXPECT_EQ(events()[1].id, id);
}

TEST_F(AudioManagerTest, StopAllSoundDoesNothingAndStopAllSoundAndMusicStopsEverything) {
    audio().playMusic(kMusic);
    audio().playSound(kClick);
    harness_.clearSounds();

    audio().stopAllSound();
    // The record was cleared while music and effect were playing, so an empty list means that
    // neither was stopped.
    EXPECT_TRUE(events().empty());

    audio().stopAllSoundAndMusic();
    // One StopAll event covers both sounds, with no separate stop for the music.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, Kind::StopAll);
}

}  // namespace
