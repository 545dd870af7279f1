/*
 * Opens a library with dlopen, keeps the reason when that fails, and looks up symbols, giving null
 * without a handle.
 */
#include "base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    // RTLD_NOW makes unresolved functions fail here and not at their first call.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + soname_;
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace engine
