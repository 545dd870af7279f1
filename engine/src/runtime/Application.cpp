/*
 * Tracks the most recently constructed Application for current().
 */
#include "engine/runtime/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
Application* currentApp = nullptr;
}

Application::Application() {
    if (currentApp)
        logWarning("a second Application was made; the newest one is current");
    currentApp = this;
}

Application::~Application() {
    // Destroying an older instance leaves the newer one current; destroying the current one leaves
    // null.
    if (currentApp == this)
        currentApp = nullptr;
}

Application* Application::current() {
    return currentApp;
}

}  // namespace engine
