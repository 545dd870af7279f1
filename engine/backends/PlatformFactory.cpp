/*
 * Compares the backend name exactly and builds the matching platform from the same options.
 */
#include "PlatformFactory.h"

#include "engine/base/Log.h"
#include "headless/HeadlessPlatform.h"
#include "sdl/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
    if (options.backend == "headless")
        return std::make_unique<HeadlessPlatform>(options);
    if (options.backend == "sdl")
        return SdlPlatform::create(options);
    // Reached only by a name that matches neither, such as "SDL" in capitals.
    logError("unknown platform backend \"" + options.backend +
             "\"; choose \"sdl\" (a window) or \"headless\" (an image in memory)");
    return nullptr;
}

}  // namespace engine
