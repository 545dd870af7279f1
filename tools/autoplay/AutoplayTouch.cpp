/*
 * Turns points in design units into touch events and steps a frame after each one, so a frame has
 * already run when a press, move or release returns. A tap therefore takes two frames. The frame
 * count and the callback are kept in step(), which all of them go through.
 */
#include "AutoplayTouch.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

using engine::InputEvent;
using engine::Runtime;
using engine::Vec2;

engine::Node* runningScreen() {
    engine::Scene* scene = Runtime::instance().getRunningScene();
    return scene && scene->getChildrenCount() ? scene->getChildren().front().get() : nullptr;
}

void AutoplayTouch::queue(InputEvent::Kind kind, Vec2 at) {
    InputEvent e{};
    e.kind = kind;
    e.id = 0;
    e.pixel = Runtime::instance().designToPixel(at);
    Runtime::instance().queueInput(e);
    step();
}

void AutoplayTouch::press(Vec2 at) {
    queue(InputEvent::Kind::TouchBegan, at);
}

void AutoplayTouch::moveTo(Vec2 at) {
    queue(InputEvent::Kind::TouchMoved, at);
}

void AutoplayTouch::release(Vec2 at) {
    queue(InputEvent::Kind::TouchEnded, at);
}

void AutoplayTouch::tap(Vec2 at) {
    press(at);
    release(at);
}

Vec2 AutoplayTouch::centreOf(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void AutoplayTouch::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The count goes up before the callback, so the first frame is reported as 1.
        stepFrame_();
        ++frames_;
        if (afterFrame_)
            afterFrame_(frames_);
    }
}
