// The page's test hook (window.starPuzzle in pre.js): where a node of the running scene is on
// the page, what a label says, how many frames have run and what the store holds, so a browser
// test taps nodes by name and reads the game's state without guessing pixels.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "sdl/Letterbox.h"

namespace {

using namespace engine;

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool shown(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// A point of the design space (y up) in CSS pixels from the canvas's top-left corner: the frame
// pixel, then the engine's fit of the phone screen into the canvas, then the canvas's density.
Vec2 toPage(Vec2 design) {
    const Runtime& rt = Runtime::instance();
    const Vec2 pixel = rt.designToPixel(design);
    int outW = 0, outH = 0;
    double cssW = 0, cssH = 0;
    emscripten_get_canvas_element_size("#canvas", &outW, &outH);
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const Size output{static_cast<float>(outW), static_cast<float>(outH)};
    const Letterbox box = Letterbox::fit(rt.getFrameSize(), output);
    const float density = outW > 0 ? static_cast<float>(outW / cssW) : 1.0f;
    return {(box.offset.x + pixel.x * box.scale) / density,
            (box.offset.y + pixel.y * box.scale) / density};
}

// {"x":..,"y":..,"width":..,"height":..,"visible":..,"tag":..,"name":..[,"text":..]}: the centre
// and size of the node in CSS pixels of the canvas, and a label's text.
std::string describe(const Node& node) {
    const Size size = node.getContentSize();
    const Vec2 a = toPage(node.convertToWorldSpace({0, 0}));
    const Vec2 b = toPage(node.convertToWorldSpace({size.width, size.height}));
    const Vec2 centre = toPage(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    std::string out = "{\"x\":" + std::to_string(centre.x) + ",\"y\":" + std::to_string(centre.y) +
                      ",\"width\":" + std::to_string(std::abs(b.x - a.x)) +
                      ",\"height\":" + std::to_string(std::abs(b.y - a.y)) +
                      ",\"visible\":" + (shown(&node) ? "true" : "false") +
                      ",\"tag\":" + std::to_string(node.getTag()) +
                      ",\"name\":" + jsonString(node.getName());
    if (const auto* label = dynamic_cast<const Label*>(&node))
        out += ",\"text\":" + jsonString(label->getString());
    return out + "}";
}

Node* find(const char* name) {
    Scene* scene = Runtime::instance().getRunningScene();
    return scene ? scene->findDescendantByName(name) : nullptr;
}

std::string answer;  // the last reply, alive until the next call

}  // namespace

extern "C" {

// The named node of the running scene (describe() above, with "found":true), or {"found":false}.
EMSCRIPTEN_KEEPALIVE const char* star_puzzle_node(const char* name) {
    const Node* node = find(name);
    answer = node ? "{\"found\":true," + describe(*node).substr(1) : "{\"found\":false}";
    return answer.c_str();
}

// The children of the named node in the order it keeps them, each as describe() gives it; [] when
// the node is missing.
EMSCRIPTEN_KEEPALIVE const char* star_puzzle_children(const char* name) {
    answer = "[";
    if (const Node* node = find(name)) {
        for (const auto& child : node->getChildren()) {
            if (answer.size() > 1)
                answer += ",";
            answer += describe(*child);
        }
    }
    answer += "]";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE double star_puzzle_frames() {
    return static_cast<double>(Runtime::instance().frameCount());
}

// A stored value as text: the string, or the number of a bool or int key; "" when absent.
EMSCRIPTEN_KEEPALIVE const char* star_puzzle_stored(const char* key) {
    KeyValueStore& store = KeyValueStore::instance();
    if (!store.has(key))
        return (answer.clear(), answer.c_str());
    answer = store.getString(key, "\x01");
    if (answer == "\x01")
        answer = std::to_string(store.getInt(key, 0));
    return answer.c_str();
}

}  // extern "C"
