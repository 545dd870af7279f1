/*
 * Looks up the mixer's functions by name on the first call and keeps the outcome, good or bad, in
 * a static for later calls. A caller gets either a table for which every lookup succeeded or null.
 */
#include "sdl/MixerLibrary.h"

#include "base/SharedLibrary.h"

namespace engine {
namespace {

struct Loaded {
    MixerLibrary functions{};
    bool ok = false;
    std::string error;
};

Loaded load() {
    // The name SDL_mixer 2's development link points at.
    SharedLibrary library("libSDL2_mixer-2.0.so.0");
    Loaded loaded;
    MixerLibrary& f = loaded.functions;
    // Stops at the first lookup that fails, so one missing function refuses the whole library.
    loaded.ok = library.isOpen() && library.find("Mix_OpenAudio", f.openAudio) &&
                library.find("Mix_CloseAudio", f.closeAudio) &&
                library.find("Mix_AllocateChannels", f.allocateChannels) &&
                library.find("Mix_LoadWAV", f.loadWav) &&
                library.find("Mix_FreeChunk", f.freeChunk) &&
                library.find("Mix_PlayChannel", f.playChannel) &&
                library.find("Mix_HaltChannel", f.haltChannel) &&
                library.find("Mix_Playing", f.playing) && library.find("Mix_Volume", f.volume);
    loaded.error = library.error();
    return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string* error) {
    static const Loaded loaded = load();
    if (!loaded.ok && error)
        *error = loaded.error;
    // Points into the static above, so callers may keep it and must not free it.
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine
