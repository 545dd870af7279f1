// SDL events to the engine's input events, event by event.
#include <gtest/gtest.h>

#include "SdlEvents.h"
#include "sdl/SdlInput.h"

namespace {

using namespace engine;
using Kind = InputEvent::Kind;
using Lifecycle = SdlInput::Lifecycle;
using sdl_events::finger;
using sdl_events::key;
using sdl_events::mouse;

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One expected output: an input event (kind, id, pixel, key) or a lifecycle change.
struct Out {
    // The defaults let a row name only what matters: touches leave the key Unknown, and keys leave
    // id 0 and a zero position. All four fields are compared, so the translator must leave the
    // unused ones at these values too.
    Kind kind;
    int id = 0;
    Vec2 pixel;
    KeyCode key = KeyCode::Unknown;
};

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Out> input;
    // None also asserts something: the events of such a row must cause no lifecycle change at all.
    Lifecycle last = Lifecycle::None;  // the lifecycle change the events cause
};

TEST(SdlInputTest, EventsBecomeTouchesKeysAndLifecycleChanges) {
    // Fingers scale by the pixel size directly: (0.5, 0.25) of 100 x 200 is (50, 50). Their ids
    // follow the order of arrival, not SDL's numbers: 77 becomes 1 and 99 becomes 2, while the
    // mouse keeps 0. An up or a move with no touch down gives nothing, which is why the button
    // release after minimizing adds no event. A cancelled touch reports its last position, and an
    // unmapped key such as Q is dropped.
    const std::vector<Case> cases = {
        {"the left button is touch 0 and moves only while down",
         {mouse(SDL_MOUSEMOTION, 1, 1), mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
          mouse(SDL_MOUSEMOTION, 12, 22), mouse(SDL_MOUSEBUTTONUP, 14, 24),
          mouse(SDL_MOUSEMOTION, 30, 30)},
         {{Kind::TouchBegan, 0, {20, 40}},
          {Kind::TouchMoved, 0, {24, 44}},
          {Kind::TouchEnded, 0, {28, 48}}}},
        {"other buttons, mouse events made from fingers and touches made from the mouse are "
         "dropped",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT),
          mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEBUTTONUP, 10, 20),
          finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {}},
        {"fingers get ids from 1, in 0..1 of the window",
         {finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f),
          finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f), finger(SDL_FINGERUP, 77, 0.75f, 0.5f),
          finger(SDL_FINGERUP, 99, 0.0f, 1.0f), finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)},
         {{Kind::TouchBegan, 1, {50, 50}},
          {Kind::TouchBegan, 2, {0, 200}},
          {Kind::TouchMoved, 1, {75, 50}},
          {Kind::TouchEnded, 1, {75, 100}},
          {Kind::TouchEnded, 2, {0, 200}}}},
        {"escape and the back button are Back; repeats are dropped",
         {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1),
          key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
          key(SDL_KEYUP, SDL_SCANCODE_AC_BACK), key(SDL_KEYDOWN, SDL_SCANCODE_Q)},
         {{Kind::KeyPressed, 0, {}, KeyCode::Back},
          {Kind::KeyReleased, 0, {}, KeyCode::Back},
          {Kind::KeyPressed, 0, {}, KeyCode::Back},
          {Kind::KeyReleased, 0, {}, KeyCode::Back}}},
        {"minimizing cancels the touch that is down",
         {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
          windowEvent(SDL_WINDOWEVENT_MINIMIZED), mouse(SDL_MOUSEBUTTONUP, 5, 5)},
         {{Kind::TouchBegan, 0, {10, 10}},
          {Kind::TouchBegan, 1, {50, 100}},
          {Kind::TouchCancelled, 0, {10, 10}},
          {Kind::TouchCancelled, 1, {50, 100}}},
         Lifecycle::EnterBackground},
        {"restoring comes back",
         {windowEvent(SDL_WINDOWEVENT_RESTORED)},
         {},
         Lifecycle::EnterForeground},
        {"losing the focus is the background and cancels the touch that is down",
         {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         {{Kind::TouchBegan, 0, {10, 10}}, {Kind::TouchCancelled, 0, {10, 10}}},
         Lifecycle::EnterBackground},
        {"gaining the focus comes back",
         {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {},
         Lifecycle::EnterForeground},
        {"the device's background",
         {plain(SDL_APP_DIDENTERBACKGROUND)},
         {},
         Lifecycle::EnterBackground},
        {"the device's foreground",
         {plain(SDL_APP_DIDENTERFOREGROUND)},
         {},
         Lifecycle::EnterForeground},
        {"closing the window quits", {plain(SDL_QUIT)}, {}, Lifecycle::Quit},
    };
    // A window of 50x100 points drawn at 100x200 pixels: mouse positions double.
    const Size points{50, 100}, pixels{100, 200};
    // Each case feeds its events one at a time and gathers the results into one list, so the order
    // across events is checked as well as the content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new translator per case, because it remembers which touches are down and which ids are
        // taken; a finger left down by one case would disturb the ids of the next.
        SdlInput input;
        std::vector<InputEvent> got;
        Lifecycle last = Lifecycle::None;
        for (const SDL_Event& e : c.events) {
            // The phone screen is given the same size as the output, so nothing is fitted or
            // centred here and only the step from points to pixels shows.
            SdlInput::Result r = input.translate(e, points, pixels, pixels);
            got.insert(got.end(), r.input.begin(), r.input.end());
            // Keeps the latest real change. In the minimizing case the button release that follows
            // reports None, which would otherwise wipe out EnterBackground.
            if (r.lifecycle != Lifecycle::None)
                last = r.lifecycle;
        }
        EXPECT_EQ(last, c.last);
        // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(got.size(), c.input.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].kind, c.input[i].kind);
            EXPECT_EQ(got[i].id, c.input[i].id);
            EXPECT_EQ(got[i].pixel, c.input[i].pixel);
            EXPECT_EQ(got[i].key, c.input[i].key);
        }
    }
}

// A phone screen of 100 x 200 pixels in a window of another shape: fitted and centred, and
// every position maps back to the pixel of the phone screen drawn there.
TEST(SdlInputTest, PositionsInAWindowOfAnotherShapeLandOnThePhoneScreen) {
    // Points are the units of mouse positions and output is the size in pixels; the two differ on
    // a high-density display. The phone size stays the same for all shapes.
    struct Shape {
        const char* name;
        Size points, output;
        Vec2 mouse;     // window points
        Vec2 expected;  // phone pixels
    };
    const Size phone{100, 200};
    // Each position goes from points to output pixels, then loses the band, then is divided by the
    // scale. In the last shape 200 points are 400 pixels; x is (400 - 200) / 4 = 50 and y, with no
    // band above, is 400 / 4 = 100. In the tall one y is 150 - 100 = 50.
    const Shape shapes[] = {
        // 400 x 200 output: the phone is drawn 100 x 200 from x = 150; bands left and right.
        {"wide window", {400, 200}, {400, 200}, {200, 100}, {50, 100}},
        {"wide window, left edge of the phone", {400, 200}, {400, 200}, {150, 0}, {0, 0}},
        // 100 x 400 output: drawn 100 x 200 from y = 100.
        {"tall window", {100, 400}, {100, 400}, {25, 150}, {25, 50}},
        // Full screen on a high-density display: 400 x 400 points are 800 x 800 pixels, the
        // phone drawn at scale 4 from x = 200.
        {"high density", {400, 400}, {800, 800}, {200, 200}, {50, 100}},
    };
    for (const Shape& c : shapes) {
        SCOPED_TRACE(c.name);
        // One translator takes both events. The mouse touch is still down when the finger arrives,
        // and the two must not affect each other.
        SdlInput input;
        auto r = input.translate(
            mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.mouse.x), static_cast<int>(c.mouse.y)),
            c.points, c.output, phone);
        // Guards the access to the first element, which would be out of range if the press were
        // dropped.
        ASSERT_EQ(r.input.size(), 1u);
        EXPECT_EQ(r.input[0].pixel, c.expected);
        // A finger at the same place of the window, in 0..1 of it.
        auto f = input.translate(
            finger(SDL_FINGERDOWN, 7, c.mouse.x / c.points.width, c.mouse.y / c.points.height),
            c.points, c.output, phone);
        // The fractions made from these shapes, such as 150 / 400 = 0.375 and 25 / 100 = 0.25, are
        // exact in binary, so the finger can be held to the same pixel as the mouse without a
        // tolerance.
        ASSERT_EQ(f.input.size(), 1u);
        EXPECT_EQ(f.input[0].pixel, c.expected);
    }
}

}  // namespace
