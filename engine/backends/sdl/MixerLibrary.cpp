/*
 * Binds the SDL_mixer functions into one table of pointers, looked up by name in a shared library
 * or linked directly, as the build chooses. The first request does the binding; later ones get the
 * same result, success or failure.
 */
#include "sdl/MixerLibrary.h"

#include "resources/SharedLibrary.h"

namespace engine {
namespace {

struct Loaded {
    MixerLibrary functions{};
    bool ok = false;
    std::string error;
};

Loaded load() {
    Loaded loaded;
    MixerLibrary& f = loaded.functions;
#ifdef ENGINE_SDL_MIXER_LIBRARY
    SharedLibrary library(ENGINE_SDL_MIXER_LIBRARY);
    // Stops at the first symbol not found, leaving later pointers unset, so the table counts only
    // when `ok` is true.
    loaded.ok = library.isOpen() && library.find("Mix_OpenAudio", f.openAudio) &&
                library.find("Mix_CloseAudio", f.closeAudio) &&
                library.find("Mix_AllocateChannels", f.allocateChannels) &&
                library.find("Mix_LoadWAV_RW", f.loadWavFromStream) &&
                library.find("Mix_FreeChunk", f.freeChunk) &&
                library.find("Mix_PlayChannelTimed", f.playChannelTimed) &&
                library.find("Mix_HaltChannel", f.haltChannel) &&
                library.find("Mix_Playing", f.playing) && library.find("Mix_Volume", f.volume) &&
                library.find("Mix_Pause", f.pause) && library.find("Mix_Resume", f.resume);
    loaded.error = library.error();
#else
    // Filled by position: swapping Mix_Pause and Mix_Resume, which share a type, would still
    // compile.
    f = {&Mix_OpenAudio,   &Mix_CloseAudio, &Mix_AllocateChannels,
         &Mix_LoadWAV_RW,  &Mix_FreeChunk,  &Mix_PlayChannelTimed,
         &Mix_HaltChannel, &Mix_Playing,    &Mix_Volume,
         &Mix_Pause,       &Mix_Resume};
    loaded.ok = true;
#endif
    return loaded;
}

}  // namespace

// On success `error` is left untouched.
const MixerLibrary* mixerLibrary(std::string* error) {
    static const Loaded loaded = load();
    if (!loaded.ok && error)
        *error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine
