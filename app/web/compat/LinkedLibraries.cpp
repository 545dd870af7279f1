// The engine's run-time libraries (base/SharedLibrary.h) in the browser build, where the program
// cannot open shared libraries: SDL_mixer and SDL_image are linked in, and their functions are
// found in this table by name. WebBuild.cmake compiles this instead of SharedLibrary.cpp.
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#include "base/SharedLibrary.h"

namespace engine {
namespace {

struct LinkedFunction {
    const char* library;
    const char* name;
    void* function;
};

const LinkedFunction kLinked[] = {
    {"libSDL2_mixer-2.0.so.0", "Mix_OpenAudio", reinterpret_cast<void*>(&Mix_OpenAudio)},
    {"libSDL2_mixer-2.0.so.0", "Mix_CloseAudio", reinterpret_cast<void*>(&Mix_CloseAudio)},
    {"libSDL2_mixer-2.0.so.0", "Mix_AllocateChannels",
     reinterpret_cast<void*>(&Mix_AllocateChannels)},
    {"libSDL2_mixer-2.0.so.0", "Mix_LoadWAV", reinterpret_cast<void*>(&Mix_LoadWAV)},
    {"libSDL2_mixer-2.0.so.0", "Mix_FreeChunk", reinterpret_cast<void*>(&Mix_FreeChunk)},
    {"libSDL2_mixer-2.0.so.0", "Mix_PlayChannel", reinterpret_cast<void*>(&Mix_PlayChannel)},
    {"libSDL2_mixer-2.0.so.0", "Mix_HaltChannel", reinterpret_cast<void*>(&Mix_HaltChannel)},
    {"libSDL2_mixer-2.0.so.0", "Mix_Playing", reinterpret_cast<void*>(&Mix_Playing)},
    {"libSDL2_mixer-2.0.so.0", "Mix_Volume", reinterpret_cast<void*>(&Mix_Volume)},
    {"libSDL2_image-2.0.so.0", "IMG_Load_RW", reinterpret_cast<void*>(&IMG_Load_RW)},
};

}  // namespace

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    for (const LinkedFunction& f : kLinked) {
        if (soname_ == f.library)
            handle_ = const_cast<LinkedFunction*>(&f);
    }
    if (!handle_)
        error_ = soname_ + " is not linked into the browser build";
}

void* SharedLibrary::symbol(const char* name) const {
    for (const LinkedFunction& f : kLinked) {
        if (soname_ == f.library && std::strcmp(name, f.name) == 0)
            return f.function;
    }
    return nullptr;
}

}  // namespace engine
