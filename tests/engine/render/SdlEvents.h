#pragma once
// SDL events made by hand for the tests of what the SDL backend does with them.
#include <SDL.h>

namespace sdl_events {

// A button press or release, or a move when `type` is SDL_MOUSEMOTION; `which` is the mouse
// (SDL_TOUCH_MOUSEID for the ones SDL makes up from fingers).
inline SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0,
                       Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// A finger down, move or up at (x, y) in the window's 0 .. 1 range.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x = 0, float y = 0,
                        SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

}  // namespace sdl_events
