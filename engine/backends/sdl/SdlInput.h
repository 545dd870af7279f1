#pragma once
// SDL events in, the engine's plain input events and lifecycle changes out.
//
// The mouse is touch 0 (left button down, moves while it is down, up); fingers get ids from 1.
// Mouse events that SDL makes up from fingers, and touches it makes up from the mouse, are
// dropped, so a tap counts once. Escape and the
// Android back button are KeyCode::Back.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {

class SdlInput {
  public:
    enum class Lifecycle { None, Quit, EnterBackground, EnterForeground };
    struct Result {
        std::vector<InputEvent> input;
        Lifecycle lifecycle = Lifecycle::None;
    };

    // `windowPoints` is the window size in SDL's mouse coordinates, `outputPixels` the drawing
    // target's size and `framePixels` the screen the app sees, fitted into the output
    // (sdl/Letterbox.h); events come out in frame pixels, y down.
    Result translate(const SDL_Event& event, Size windowPoints, Size outputPixels,
                     Size framePixels);

  private:
    // Ends every touch that is down (the app leaves the screen in the middle of a drag).
    void cancelAll(Result& out);
    int fingerSlot(SDL_FingerID finger);

    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Vec2> fingerAt_;
};

}  // namespace engine
