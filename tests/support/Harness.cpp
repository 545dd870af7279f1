/*
 * Runs the engine without a window, one frame at a time, for tests. The constructor empties the
 * engine-wide caches, opens a session on a headless platform with recorded audio and applies the
 * options. Input calls then queue events that reach the scene only when frames are stepped, and
 * the lookups read whatever scene is running at that moment. The caches and the runtime are shared
 * by the whole process, so one harness must be gone before the next is built.
 */
#include "Harness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/System.h"
#include "engine/layout/Preparation.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/EngineSession.h"
#include "headless/HeadlessPlatform.h"

namespace testing_support {

using namespace engine;

struct Harness::Impl {
    std::unique_ptr<EngineSession> session;
    HeadlessPlatform* platform = nullptr;  // owned by the session
    bool render = true;
};

Harness::Harness(HarnessOptions o) : impl_(std::make_unique<Impl>()) {
    sys::reset();
    Preparation::instance().clear();
    FrameCatalog::instance().removeAll();
    TextureCache::instance().removeAll();

    SessionOptions session;
    session.resourceRoots =
        o.roots.empty() ? std::vector<std::string>{PROJECT_RESOURCES_DIR} : o.roots;
    session.searchPaths = o.searchPaths.empty() ? std::vector<std::string>{"./"} : o.searchPaths;
    session.language = o.language;
    // The session takes ownership of the backend; `audio_` only borrows it, to read the recorded
    // plays later.
    session.audio = [this] {
        auto recording = std::make_unique<RecordingAudioBackend>();
        audio_ = recording.get();
        return recording;
    };
    // Captures the constructor's parameter `o` by reference, so it may run only while the
    // constructor does. A fractional screen size loses its fraction here.
    session.platform = [this, &o] {
        auto platform = std::make_unique<HeadlessPlatform>(static_cast<int>(o.screen.width),
                                                           static_cast<int>(o.screen.height));
        impl_->platform = platform.get();
        return platform;
    };
    impl_->session = std::make_unique<EngineSession>(std::move(session));
    storePath_ = impl_->session->storePath();

    auto& rt = Runtime::instance();
    impl_->render = o.render;
    // Done after the session is built, so that this setting is the one that stays.
    if (!o.render)
        rt.setRenderer(nullptr);
    rt.setFrameSize(o.screen);
    if (o.applyDesign)
        rt.setDesignResolution(o.design.width, o.design.height, o.policy);
    rt.setContentScaleFactor(o.contentScale);
}

Harness::~Harness() {
    // The session goes first, so that anything its teardown still puts into the caches is emptied
    // with them. From here on the borrowed platform and audio pointers must not be used.
    impl_->session.reset();
    Preparation::instance().clear();
    FrameCatalog::instance().removeAll();
    TextureCache::instance().removeAll();
    sys::reset();
}

void Harness::stepFrames(int frames) {
    impl_->platform->stepFrames(frames);
}

void Harness::stepSeconds(double seconds) {
    // The small subtraction keeps a product a hair above a whole number from costing an extra
    // frame: 0.5 s gives 30 frames, 0.51 s (30.6) gives 31, and 0 s gives none.
    stepFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
}

namespace {
// Queued like the platforms' input: the listeners hear it at the start of the next frame.
void send(InputEvent::Kind kind, Vec2 p) {
    Runtime::instance().queueInputAt({kind, 1, {}}, p);
}
}  // namespace

void Harness::press(Vec2 p) {
    send(InputEvent::Kind::TouchBegan, p);
}
void Harness::move(Vec2 p) {
    send(InputEvent::Kind::TouchMoved, p);
}
void Harness::release(Vec2 p) {
    send(InputEvent::Kind::TouchEnded, p);
}
void Harness::cancel(Vec2 p) {
    send(InputEvent::Kind::TouchCancelled, p);
}

void Harness::tap(Vec2 p) {
    press(p);
    stepFrames(1);
    release(p);
    stepFrames(1);
}

bool Harness::tap(const std::string& nodeName) {
    Node* node = find(nodeName);
    if (!node) {
        ADD_FAILURE() << "no node named \"" << nodeName << "\" in the running scene";
        return false;
    }
    // The centre is taken once, before any frame runs, so a node that moves during the tap is
    // released where it was pressed.
    tap(centreOf(node));
    return true;
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    press(from);
    stepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // The last move lands on `to`: from x 0 to 100 in 4 steps the moves are at 25, 50, 75 and
        // 100. With 0 steps the loop is skipped and nothing is divided by zero.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        stepFrames(1);
    }
    release(to);
    stepFrames(1);
}

void Harness::pressBack() {
    auto& rt = Runtime::instance();
    rt.queueInputAt({InputEvent::Kind::KeyPressed, 0, {}, KeyCode::Back}, {});
    rt.queueInputAt({InputEvent::Kind::KeyReleased, 0, {}, KeyCode::Back}, {});
    stepFrames(1);
}

Scene* Harness::scene() const {
    return Runtime::instance().getRunningScene();
}

Node* Harness::find(const std::string& name) const {
    Scene* s = scene();
    if (!s)
        return nullptr;
    // The scene is compared by itself because the search below covers only its descendants.
    if (s->getName() == name)
        return s;
    return s->findDescendantByName(name);
}

Vec2 Harness::centreOf(const Node* node) const {
    Size size = node->getContentSize();
    // Half the content size is the centre in the node's own space; a 100 by 40 node gives (50, 20)
    // before the conversion. The node must not be null.
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

std::vector<std::string> Harness::playedSounds() const {
    std::vector<std::string> names;
    for (const auto& e : audio_->plays())
        names.push_back(e.name);
    return names;
}

bool Harness::saveScreenshot(const std::string& path) {
    if (!impl_->render)
        return false;
    return impl_->platform->saveScreenshot(path);
}

HeadlessPlatform& Harness::platform() const {
    return *impl_->platform;
}

Image Harness::readImage() const {
    return impl_->platform->readPixels();
}

}  // namespace testing_support
