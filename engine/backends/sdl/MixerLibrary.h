#pragma once
// SDL_mixer, opened when the first SDL audio backend is made rather than linked: the library
// and what it loads in turn (decoders, synthesizers, sound servers) are dozens of shared
// objects, which a run without sound (headless, tests, tools) need not load or relocate.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
};

// The library's functions, loaded once for the process; null when it cannot be loaded, with
// the reason in `error` (the same reason on every later call).
const MixerLibrary* mixerLibrary(std::string* error);

}  // namespace engine
