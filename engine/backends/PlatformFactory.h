#pragma once
// Picks a platform backend by name, for the app's start-up. It lives beside the backends so
// that the engine's core never includes one of them.
#include <memory>

#include "engine/runtime/Platform.h"

namespace engine {

// The backend named in `options` ("sdl" or "headless"), ready to run; null (with a log line that
// says why) when it cannot start here, such as "sdl" without a video device, or an unknown name.
std::unique_ptr<Platform> createPlatform(const PlatformOptions& options);

}  // namespace engine
