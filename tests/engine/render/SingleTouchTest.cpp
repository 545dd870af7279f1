// The browser build's one-touch rule: a second pointer, finger or mouse, never reaches the game
// while the first is down, nor do its moves and lift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlEvents.h"
#include "sdl/SingleTouch.h"

namespace {

using engine::SingleTouch;

// The defaults give a left-button event from mouse 0, so only the cases about SDL's touch copy or
// another button pass more.
SDL_Event mouse(Uint32 type, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    return sdl_events::mouse(type, 0, 0, which, button);
}

using sdl_events::finger;

struct Step {
    SDL_Event event;
    // What keep() must return for this event, given the steps before it.
    bool kept;
    const char* what;
};

// One SingleTouch takes the whole list, so each result depends on the earlier steps, and moving or
// removing one can change those after it. A mismatch doesn't stop the run, so the first one
// reported may cause the rest.
void expectSequence(const std::vector<Step>& steps) {
    SingleTouch touch;
    for (const Step& s : steps)
        EXPECT_EQ(touch.keep(s.event), s.kept) << s.what;
}

// Lifting finger 7 does not promote finger 8, which stays dropped until it lifts and presses
// again.
TEST(SingleTouch, ASecondFingerIsDroppedWithItsMovesAndLiftUntilTheFirstIsUp) {
    expectSequence({
        {finger(SDL_FINGERDOWN, 7), true, "first finger down"},
        {finger(SDL_FINGERDOWN, 8), false, "second finger down"},
        {finger(SDL_FINGERMOTION, 8), false, "second finger moves"},
        {finger(SDL_FINGERMOTION, 7), true, "first finger moves"},
        {finger(SDL_FINGERUP, 7), true, "first finger up"},
        {finger(SDL_FINGERMOTION, 8), false, "second finger still moving"},
        {finger(SDL_FINGERUP, 8), false, "second finger up"},
        {finger(SDL_FINGERDOWN, 8), true, "a new touch after both are up"},
    });
}

// Checked both ways round. The dropped pointer's lift must not end the touch: the first pointer's
// own release is still kept after it.
TEST(SingleTouch, MouseAndFingerNeverMakeTwoTouches) {
    expectSequence({
        {mouse(SDL_MOUSEBUTTONDOWN), true, "mouse down"},
        {finger(SDL_FINGERDOWN, 1), false, "finger while the mouse is down"},
        {finger(SDL_FINGERUP, 1), false, "its lift"},
        {mouse(SDL_MOUSEBUTTONUP), true, "mouse up"},
        {finger(SDL_FINGERDOWN, 2), true, "finger down"},
        {mouse(SDL_MOUSEBUTTONDOWN), false, "mouse while the finger is down"},
        {mouse(SDL_MOUSEBUTTONUP), false, "its release"},
        {finger(SDL_FINGERUP, 2), true, "finger up"},
        {mouse(SDL_MOUSEBUTTONDOWN), true, "mouse again"},
    });
}

// Neither passed mouse press takes over the touch: the left release after them is dropped, while
// finger 1's lift is still kept.
TEST(SingleTouch, EventsThatAreNotASecondPointerPass) {
    expectSequence({
        {finger(SDL_FINGERDOWN, 1), true, "finger down"},
        {mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID), true, "SDL's mouse copy of the finger"},
        {mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT), true,
         "a right button (SdlInput's to drop)"},
        {mouse(SDL_MOUSEBUTTONUP), false, "a left release with no press kept"},
        {finger(SDL_FINGERUP, 1), true, "finger up"},
        {finger(SDL_FINGERMOTION, 1), false, "a move of no finger down"},
    });
}

}  // namespace
