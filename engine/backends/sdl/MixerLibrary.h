#pragma once
// SDL_mixer's functions that the SDL audio backend calls. Where the build names the library
// (ENGINE_SDL_MIXER_LIBRARY, the desktop build), it is opened when the first SDL audio backend
// is made rather than linked: the library and what it loads in turn (decoders, synthesizers,
// sound servers) are some thirty shared objects, which a launch, a headless run, the tests and
// the tools need not load or relocate. Elsewhere (phone, browser) it is linked.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWavFromStream;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
};

// The library's functions, loaded once for the process; null when it cannot be loaded, with
// the reason in `error` (the same reason on every later call).
const MixerLibrary* mixerLibrary(std::string* error);

}  // namespace engine
