/*
 * Passes play and stop requests to the engine's one audio player, reading GameData's switches just
 * before a start; musicId_ links a started track to the later stop.
 */
#include "services/AudioManager.h"

#include "engine/audio/AudioPlayer.h"
#include "services/GameData.h"

namespace {
engine::AudioPlayer& player() {
    return engine::AudioPlayer::instance();
}
}  // namespace

void AudioManager::playSound(const std::string& file) {
    if (GameData::getInstance()->isSoundOn())
        player().play(file, false, 1.0f);
}

void AudioManager::playMusic(const std::string& file, bool loop) {
    // The stop comes before the switch is read, so the old track ends even when music is off and
    // nothing replaces it.
    player().stop(musicId_);
    if (GameData::getInstance()->isMusicOn())
        musicId_ = player().play(file, loop, 1.0f);
}

void AudioManager::stopMusic() {
    player().stop(musicId_);
}

void AudioManager::stopAllSoundAndMusic() {
    player().stopAll();
}

void AudioManager::stopAllSound() {}
