#pragma once
// The SDL_mixer backend, for the app to choose at start-up.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Opens the audio device: first with SDL's own driver choice, then with SDL's "dummy" driver
// (silent, but the real mixing code runs). When neither opens, logs one line and returns the null
// backend: the game runs silent. The backend owns SDL's audio subsystem; keep one at a time, and
// destroy it (AudioPlayer::setBackend(nullptr)) before SDL_Quit.
std::unique_ptr<AudioBackend> createSdlAudio();

}  // namespace engine
