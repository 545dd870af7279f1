#include "sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

// The name SDL_mixer 2's development link points at; the library stays loaded for the process.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary functions{};
    bool ok = false;
    std::string error;
};

template <typename Function>
bool find(void* library, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (!out && error.empty())
        error = std::string(kLibrary) + " has no " + name;
    return out != nullptr;
}

Loaded load() {
    Loaded loaded;
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loaded.error = why ? why : std::string("cannot load ") + kLibrary;
        return loaded;
    }
    MixerLibrary& f = loaded.functions;
    std::string& e = loaded.error;
    loaded.ok = find(library, "Mix_OpenAudio", f.openAudio, e) &&
                find(library, "Mix_CloseAudio", f.closeAudio, e) &&
                find(library, "Mix_AllocateChannels", f.allocateChannels, e) &&
                find(library, "Mix_LoadWAV", f.loadWav, e) &&
                find(library, "Mix_FreeChunk", f.freeChunk, e) &&
                find(library, "Mix_PlayChannel", f.playChannel, e) &&
                find(library, "Mix_HaltChannel", f.haltChannel, e) &&
                find(library, "Mix_Playing", f.playing, e) &&
                find(library, "Mix_Volume", f.volume, e);
    return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string* error) {
    static const Loaded loaded = load();
    if (!loaded.ok && error)
        *error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine
