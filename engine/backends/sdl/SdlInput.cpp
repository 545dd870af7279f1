/*
 * Turns one SDL event at a time into touch and key events in frame pixels, plus at most one
 * lifecycle change. translate() brings positions to output pixels and maps them back through the
 * letterbox. What is down is remembered between calls, so a move or release without a known press
 * is dropped. Going to the background runs cancelAll(), which ends open touches at their last
 * position and forgets them, so their real releases later produce nothing.
 */
#include "sdl/SdlInput.h"

#include "sdl/Letterbox.h"

namespace engine {
namespace {

KeyCode keyFor(SDL_Scancode code) {
    // Scancodes stand for physical keys, so the keyboard layout makes no difference. Unlisted keys
    // become Unknown, which translate() drops.
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Back;
        case SDL_SCANCODE_MENU:
        case SDL_SCANCODE_APPLICATION:
            return KeyCode::Menu;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Enter;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_LEFT:
            return KeyCode::Left;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::Right;
        case SDL_SCANCODE_UP:
            return KeyCode::Up;
        case SDL_SCANCODE_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::Unknown;
    }
}

InputEvent touch(InputEvent::Kind kind, int id, Vec2 pixel) {
    InputEvent e{};
    e.kind = kind;
    e.id = id;
    e.pixel = pixel;
    return e;
}

}  // namespace

// Gives a finger the lowest free number from 1, as 0 is the mouse. With 1 and 2 down and 1 lifted,
// the next new finger gets 1 again while the other keeps 2.
int SdlInput::fingerSlot(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end())
        return it->second;
    int slot = 1;
    while (fingerAt_.count(slot))
        ++slot;
    fingers_[finger] = slot;
    // Reserves the slot; translate() fills in the position right after.
    fingerAt_[slot] = {};
    return slot;
}

void SdlInput::cancelAll(Result& out) {
    // A lifecycle event carries no position, so the one stored by the last press or move is used.
    if (mouseDown_)
        out.input.push_back(touch(InputEvent::Kind::TouchCancelled, 0, mouseAt_));
    mouseDown_ = false;
    for (const auto& [slot, at] : fingerAt_) {
        out.input.push_back(touch(InputEvent::Kind::TouchCancelled, slot, at));
    }
    fingers_.clear();
    fingerAt_.clear();
}

SdlInput::Result SdlInput::translate(const SDL_Event& event, Size windowPoints, Size outputPixels,
                                     Size framePixels) {
    Result out;
    // Mouse positions are in window points, which a high-density display draws with more pixels:
    // 1600 output pixels over 800 points give 2, so x 100 becomes 200. An empty window gives 1
    // instead of a division by zero.
    const float sx = windowPoints.width > 0 ? outputPixels.width / windowPoints.width : 1.0f;
    const float sy = windowPoints.height > 0 ? outputPixels.height / windowPoints.height : 1.0f;
    // A 400x800 frame in a 1000x800 output gets scale 1 and an x offset of 300, so output x 350 is
    // frame x 50.
    const Letterbox box = Letterbox::fit(framePixels, outputPixels);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const Vec2 at = box.toFrame({event.button.x * sx, event.button.y * sy});
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_)
                break;  // a press or release we never saw begin
            mouseDown_ = down;
            mouseAt_ = at;
            out.input.push_back(
                touch(down ? InputEvent::Kind::TouchBegan : InputEvent::Kind::TouchEnded, 0, at));
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion with the button up is hovering, which has no touch counterpart.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            // Not clamped: a drag into the bands gives positions below zero or past the frame
            // size.
            mouseAt_ = box.toFrame({event.motion.x * sx, event.motion.y * sy});
            out.input.push_back(touch(InputEvent::Kind::TouchMoved, 0, mouseAt_));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches that SDL makes up from the mouse would count the mouse twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                break;
            // Finger positions are 0..1 of the window.
            const Vec2 at = box.toFrame(
                {event.tfinger.x * outputPixels.width, event.tfinger.y * outputPixels.height});
            const bool known = fingers_.count(event.tfinger.fingerId) > 0;
            // This also covers a finger that was down when cancelAll() ran: its remaining moves
            // and its lift are ignored.
            if (event.type != SDL_FINGERDOWN && !known)
                break;
            if (event.type == SDL_FINGERDOWN && known)
                break;
            const int slot = fingerSlot(event.tfinger.fingerId);
            fingerAt_[slot] = at;
            if (event.type == SDL_FINGERDOWN) {
                out.input.push_back(touch(InputEvent::Kind::TouchBegan, slot, at));
            } else if (event.type == SDL_FINGERMOTION) {
                out.input.push_back(touch(InputEvent::Kind::TouchMoved, slot, at));
            } else {
                out.input.push_back(touch(InputEvent::Kind::TouchEnded, slot, at));
                // Both entries must go together: a finger left in fingers_ would have its next
                // press ignored, and a slot left in fingerAt_ would not be given out again.
                fingers_.erase(event.tfinger.fingerId);
                fingerAt_.erase(slot);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated presses; just the first one passes.
            if (event.key.repeat)
                break;
            const KeyCode key = keyFor(event.key.keysym.scancode);
            if (key == KeyCode::Unknown)
                break;
            InputEvent e{};
            e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyPressed
                                               : InputEvent::Kind::KeyReleased;
            e.key = key;
            out.input.push_back(e);
            break;
        }
        case SDL_WINDOWEVENT:
            // Minimised or out of focus, the window is what a phone's app in the background is.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancelAll(out);
                // Minimising can also take the focus away, so the same change may be reported
                // twice in a row.
                out.lifecycle = Lifecycle::EnterBackground;
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.lifecycle = Lifecycle::EnterForeground;
            }
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            cancelAll(out);
            out.lifecycle = Lifecycle::EnterBackground;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.lifecycle = Lifecycle::EnterForeground;
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.lifecycle = Lifecycle::Quit;
            break;
        default:
            break;
    }
    return out;
}

}  // namespace engine
