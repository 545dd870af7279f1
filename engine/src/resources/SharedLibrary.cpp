/*
 * Opens a library with its functions resolved at once, so an unresolved one fails here, with the
 * reason kept, not at its first call.
 */
#include "resources/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* runTimeName) : name_(runTimeName) {
    handle_ = dlopen(runTimeName, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + name_;
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace engine
