// One measured piece of engine work per run, for bench/figures: callgrind counts the
// instructions of benchMeasured() alone (--toggle-collect), and a plain run prints its time.
//
//   scenarios <name> [repeats]      names: sprites, nodes1000, nodes4000, bitmap-label,
//                                   system-label
//
// Prints "<name> ms=<median milliseconds of one run of the measured work>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SpriteField.h"
#include "engine/action/Actions.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "headless/HeadlessPlatform.h"

using namespace engine;

namespace {

// The work whose instructions are counted. Kept out of line so callgrind can find it.
[[gnu::noinline]] void benchMeasured(const std::function<void()>& work) {
    work();
}

// A phone screen as the game sets it up: 540 x 960 pixels, 320 units wide, pictures for 2.0.
struct Screen {
    explicit Screen(int w = 540, int h = 960) : platform(w, h) {
        Runtime& rt = Runtime::instance();
        rt.setDesignResolution(320, 480, ResolutionPolicy::FixedWidth);
        rt.setContentScaleFactor(2);
        Resources::instance().setRoots({PROJECT_RESOURCES_DIR});
    }
    HeadlessPlatform platform;
};

// Prepares a scenario and returns the work to measure.
using Scenario = std::function<std::function<void()>()>;

std::function<void()> sprites() {
    static Screen* screen = new Screen(640, 960);
    Runtime& rt = Runtime::instance();
    rt.runWithScene(spriteField(false));
    screen->platform.stepFrames(2);  // enters the scene and makes the device copies
    return [&rt] { rt.draw(); };
}

std::function<void()> nodes(int count) {
    static Screen* screen = new Screen();
    (void)screen;
    return [count] {
        Runtime& rt = Runtime::instance();
        auto scene = Scene::create();
        for (int i = 0; i < count; ++i) {
            auto node = Node::create();
            node->setPosition(static_cast<float>(i % 32) * 10, static_cast<float>(i / 32) * 10);
            node->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0})})));
            node->runAction(RepeatForever::create(RotateBy::create(1.0, 90)));
            scene->addChild(node.get());
        }
        if (rt.getRunningScene())
            rt.replaceScene(scene);
        else
            rt.runWithScene(scene);
        rt.frame(1.0f / 60);  // the scene enters: every node's actions resume
    };
}

const char* kForty = "Score 12,480 - Level 7 - Moves left: 23!";  // 40 characters

std::function<void()> label(bool bitmap) {
    static Screen* screen = new Screen();
    Runtime& rt = Runtime::instance();
    auto scene = Scene::create();
    RefPtr<Label> text = bitmap ? Label::createWithBitmapFont("font/font_white.fnt", kForty)
                                : Label::createWithSystemFont(kForty, "", 16);
    text->setPosition(160, 240);
    scene->addChild(text);
    rt.runWithScene(scene);
    screen->platform.stepFrames(2);
    return [&rt] { rt.draw(); };
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, Scenario> scenarios = {
        {"sprites", sprites},
        {"nodes1000", [] { return nodes(1000); }},
        {"nodes4000", [] { return nodes(4000); }},
        {"bitmap-label", [] { return label(true); }},
        {"system-label", [] { return label(false); }},
    };
    const auto it = argc > 1 ? scenarios.find(argv[1]) : scenarios.end();
    if (it == scenarios.end()) {
        std::fprintf(stderr,
                     "usage: scenarios <sprites|nodes1000|nodes4000|bitmap-label|system-label> "
                     "[repeats]\n");
        return 2;
    }
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const std::function<void()> work = it->second();
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchMeasured(work);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s ms=%.3f\n", it->first.c_str(), ms[ms.size() / 2]);
    Runtime::instance().reset();
    return 0;
}
