#pragma once
// Sound effects and the background music, through the engine's audio player, honouring the
// "sound" and "music" switches of GameData, which are read at every call: turning sound off
// silences the next effects (not those playing), turning music off does not stop the music by
// itself (the pause dialog calls stopMusic).
#include <string>

#include "services/Singleton.h"

class AudioManager : public Singleton<AudioManager> {
  public:
    // AudioManager::getInstance(): made on first use, never destroyed.
    // Forgets the music id (tests, through resetGameSingletons).
    void resetState() { musicId_ = -1; }

    // Once, at volume 1, when sound is on. Effects are not tracked; copies may overlap.
    void playSound(const std::string& file);
    // Stops the current track (by its id), then starts `file` at volume 1 when music is on and
    // keeps its id. With music off the old id stays.
    void playMusic(const std::string& file, bool loop);
    void playMusic(const std::string& file) { playMusic(file, true); }
    // Stops the track with the stored id (-1 before the first track: nothing happens).
    void stopMusic();
    // Every playback of the audio player, effects and music alike.
    void stopAllSoundAndMusic();
    // Does nothing: effects are short and are left to finish.
    void stopAllSound();

    // The audio player's id of the last track started; -1 until the first one.
    int getMusicId() const { return musicId_; }

  private:
    friend class Singleton<AudioManager>;
    AudioManager() = default;

    int musicId_ = -1;
};
