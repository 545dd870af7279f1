/*
 * Fills the shared library inside a static's initializer, so registration precedes every returned
 * pointer.
 */
#include "screens/ScreenRegistry.h"

engine::RefPtr<engine::LoaderLibrary> gameLoaderLibrary() {
    static const engine::RefPtr<engine::LoaderLibrary> library = [] {
        auto made = engine::LoaderLibrary::create();
        registerGameClasses(*made);
        return made;
    }();
    return library;
}
