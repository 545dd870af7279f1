/*
 * Tracks the current press from its down event to its up event, so events must come through once
 * each and in order.
 */
#include "sdl/SingleTouch.h"

namespace engine {

bool SingleTouch::keep(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A mouse event SDL made up from a finger is the finger's (SdlInput drops those).
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            if (finger_ || mouseDown_)
                return false;
            mouseDown_ = true;
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            // The press of this release was dropped, so its release goes too.
            if (!mouseDown_)
                return false;
            mouseDown_ = false;
            return true;
        case SDL_FINGERDOWN:
            if (finger_ || mouseDown_) {
                dropped_.insert(event.tfinger.fingerId);
                return false;
            }
            finger_ = event.tfinger.fingerId;
            return true;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id. If finger 1 lifts while dropped finger 2 stays down,
            // 2's moves are still dropped.
            return finger_ == event.tfinger.fingerId;
        case SDL_FINGERUP:
            // Forgets the id as well: left in the set, a later kept press with that id would lose
            // its lift and finger_ would stay set.
            if (dropped_.erase(event.tfinger.fingerId) > 0)
                return false;
            if (finger_ != event.tfinger.fingerId)
                return false;
            finger_.reset();
            return true;
        default:
            return true;
    }
}

}  // namespace engine
