#pragma once
// One touch at a time from SDL's pointer events, as a phone game expects: while the mouse button
// or a finger is down, every other finger and the mouse's button are dropped, with the moves and
// the lift of a dropped finger. The browser build filters SDL's events through it
// (SDL_SetEventFilter), since a page gets both a phone's several fingers and a desktop's mouse.
#include <SDL.h>

#include <optional>
#include <set>

namespace engine {

class SingleTouch {
  public:
    // False when `event` belongs to a second pointer and is to be dropped; every other event
    // (keys, window, a mouse moving with no button down) is kept.
    bool keep(const SDL_Event& event);

  private:
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;  // the finger that is the touch now
    std::set<SDL_FingerID> dropped_;      // fingers down that are not the touch
};

}  // namespace engine
