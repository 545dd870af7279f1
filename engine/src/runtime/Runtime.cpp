#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

Runtime& Runtime::instance() {
    static Runtime* runtime = new Runtime();  // never destroyed: nodes may outlive main()
    return *runtime;
}

void Runtime::runWithScene(const RefPtr<Scene>& scene) {
    replaceScene(scene);
}

void Runtime::replaceScene(const RefPtr<Scene>& scene) {
    if (!scene)
        return;
    pending_ = scene;
    warmed_ = nullptr;
    spareTime_.add(kWarmingWork, [this] { return warmNextFrame(); });
}

bool Runtime::warmNextFrame() {
    if (!renderer_ || !pending_ || pending_.get() == warmed_ || insideFrame_)
        return false;
    renderer_->beginWarm();
    pending_->visit(*renderer_, AffineTransform::identity());
    if (renderer_->endWarm())
        return true;
    warmed_ = pending_.get();
    return false;
}

void Runtime::switchScene() {
    if (!pending_)
        return;
    RefPtr<Scene> next = std::move(pending_);
    pending_.reset();
    // The old scene exits and is released (unless someone else still holds it) before the new
    // one enters.
    if (RefPtr<Scene> old = std::move(running_)) {
        old->onExit();
        old->cleanup();
    }
    running_ = std::move(next);
    warmed_ = nullptr;
    running_->setContentSize(design_);
    running_->onEnter();
    // Pictures only the old scene showed go with it; the new one holds its own once it has
    // entered (a scene may build its content there).
    TextureCache::instance().removeUnused();
}

namespace {
// Marks the runtime as inside a frame for the scope, nested calls included.
class InsideFrame {
  public:
    explicit InsideFrame(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~InsideFrame() { flag_ = was_; }
    InsideFrame(const InsideFrame&) = delete;
    InsideFrame& operator=(const InsideFrame&) = delete;

  private:
    bool& flag_;
    bool was_;
};
}  // namespace

void Runtime::frame(float dt) {
    if (!animating_)
        return;
    InsideFrame inside(insideFrame_);
    ++frames_;
    switchScene();
    while (!input_.empty()) {
        QueuedInput q = input_.front();
        input_.pop_front();
        deliver(q.event, q.inDesignUnits ? q.design : pixelToDesign(q.event.pixel));
    }
    scheduler_.update(dt);
    actions_.update(dt);
    // Saves that met a locked or full file are tried again now and then, a few ms at most.
    KeyValueStore::instance().retryPendingWrites();
    draw();
}

void Runtime::deliver(const InputEvent& e, Vec2 design) {
    Scene* scene = running_.get();
    // Holds the scene until delivery ends, even if a handler drops the other references.
    RefPtr<Scene> keep(scene);
    switch (e.kind) {
        case InputEvent::Kind::TouchBegan:
            events_.touchBegan(scene, e.id, design);
            break;
        case InputEvent::Kind::TouchMoved:
            events_.touchMoved(e.id, design);
            break;
        case InputEvent::Kind::TouchEnded:
            events_.touchEnded(e.id, design);
            break;
        case InputEvent::Kind::TouchCancelled:
            events_.touchCancelled(e.id, design);
            break;
        case InputEvent::Kind::KeyPressed:
            events_.keyPressed(scene, e.key);
            break;
        case InputEvent::Kind::KeyReleased:
            events_.keyReleased(scene, e.key);
            break;
    }
}

void Runtime::draw() {
    if (!renderer_)
        return;
    InsideFrame inside(insideFrame_);
    renderer_->beginFrame(clear_);
    if (running_)
        running_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

void Runtime::setFrameSize(Size pixels) {
    frame_ = pixels;
    recompute();
}

void Runtime::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
    designChosen_ = true;
    recompute();
}

// Must run after a change to the frame, design size or policy, as the point conversions use its
// results.
void Runtime::recompute() {
    if (!designChosen_) {
        // Until the app chooses a design, one unit is one pixel of the screen.
        design_ = frame_;
        scale_ = 1;
        offset_ = {};
        if (running_)
            running_->setContentSize(design_);
        return;
    }
    // A size of zero or less would give a useless scale or a division by zero, so neutral values
    // are used.
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        scale_ = 1;
        offset_ = {};
        return;
    }
    const float sx = frame_.width / design_.width;
    const float sy = frame_.height / design_.height;
    if (policy_ == ResolutionPolicy::ShowAll) {
        // The smaller ratio makes everything fit, and the spare space is halved into borders. A
        // 320x480 design on 640x1136 pixels has ratios 2 and about 2.37, so the scale is 2 and the
        // offset is (0, 88).
        scale_ = std::min(sx, sy);
        offset_ = {(frame_.width - design_.width * scale_) / 2,
                   (frame_.height - design_.height * scale_) / 2};
    } else {
        // The design height follows the screen: the whole screen is the design area.
        scale_ = sx;
        // Replaces the requested height. With the same numbers it becomes 1136 / 2 = 568.
        design_.height = frame_.height / scale_;
        offset_ = {};
    }
    if (running_)
        running_->setContentSize(design_);
}

Size Runtime::getVisibleSize() const {
    return design_;
}

Vec2 Runtime::getVisibleOrigin() const {
    return {0, 0};
}

// Pixel y grows downwards and design y upwards, hence the flip. With scale 2, offset 88 and height
// 1136, pixel y 88 gives (1136 - 88 - 88) / 2 = 480, the top of the design. designToPixel is the
// exact inverse.
Vec2 Runtime::pixelToDesign(Vec2 p) const {
    return {(p.x - offset_.x) / scale_, (frame_.height - p.y - offset_.y) / scale_};
}

Vec2 Runtime::designToPixel(Vec2 d) const {
    return {d.x * scale_ + offset_.x, frame_.height - (d.y * scale_ + offset_.y)};
}

void Runtime::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    pending_.reset();
    warmed_ = nullptr;
    actions_.removeAll();
    events_.removeAll();
    scheduler_ = Scheduler();
    spareTime_.clear();
    input_.clear();
    animating_ = true;
    endRequested_ = false;
    frames_ = 0;
    interval_ = 1.0 / 60.0;
    frame_ = {320, 480};
    design_ = {320, 480};
    policy_ = ResolutionPolicy::ShowAll;
    designChosen_ = false;
    contentScale_ = 1;
    renderer_ = nullptr;
    recompute();
}

}  // namespace engine
