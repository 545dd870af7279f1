/*
 * Scene tree node: owns its children by reference, points back to its parent with a plain pointer,
 * and computes transforms, opacity and draw order from the tree. Entering and leaving the running
 * tree spread from parent to children through onEnter and onExit, which also resume or end the
 * node's actions and timers. Work started while the node is not running is added paused and
 * resumes in onEnter. Child order is sorted lazily: changes only mark it dirty, and sortedChildren
 * sorts when the order is needed.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {
// Shared by all nodes and only ever counts up, so a child added later has the higher number under
// any parent.
std::uint64_t nextArrival = 1;

Runtime& rt() {
    return Runtime::instance();
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children can outlive this node if someone else holds them; their parent pointer must not
    // dangle.
    for (auto& c : children_)
        c->parent_ = nullptr;
    rt().actions().removeAllActionsFromTarget(this);
    rt().scheduler().unscheduleAllFor(this);
    rt().events().removeListenersForNode(this);
}

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}
void Node::setContentSize(Size s) {
    size_ = s;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
}

// Multiplies the opacities up the tree and stops at the first ancestor that does not cascade, so
// nodes above that one do not count either. Integer division rounds down: 128 under a cascading
// parent of 128 gives 128 * 128 / 255 = 64.
std::uint8_t Node::getDisplayedOpacity() const {
    int value = opacity_;
    for (const Node* p = parent_; p && value > 0; p = p->parent_) {
        if (!p->cascadeOpacity_)
            break;
        value = value * p->opacity_ / 255;
    }
    return static_cast<std::uint8_t>(value);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->z_ : 0, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->tag_ : kNoTag);
}

// The other overloads end here and keep the child's current z and tag where none is given. A null
// child, the node itself or a child that has a parent leaves the tree unchanged.
void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this)
        return;
    if (child->parent_) {
        logWarning("addChild: the node already has a parent; remove it first");
        return;
    }
    children_.emplace_back(child);
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival++;
    childrenDirty_ = true;
    // Last, because onEnter may look at the parent or change the tree, and must find the child
    // fully linked.
    if (running_)
        child->onEnter();
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this)
        return;
    // Keep the child alive while it exits, even when the tree held the last reference.
    RefPtr<Node> keep(child);
    // Runs while the parent pointer is still set, so onExit can still reach the tree above.
    if (child->running_)
        child->onExit();
    if (doCleanup)
        child->cleanup();
    child->parent_ = nullptr;
    // Searched for only now, since onExit may have changed the list and made an earlier iterator
    // invalid.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children_.end())
        children_.erase(it);
}

void Node::removeFromParent() {
    if (parent_)
        parent_->removeChild(this, true);
}

void Node::removeAllChildren() {
    // The list is moved out first, so callbacks that add or remove children of this node do not
    // disturb the loop. The local list keeps the children alive until the end.
    auto children = std::move(children_);
    children_.clear();
    for (auto& c : children) {
        if (c->running_)
            c->onExit();
        c->cleanup();
        c->parent_ = nullptr;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag)
            return c.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name)
            return c.get();
    }
    return nullptr;
}

// Depth first: a match deep below the first child is found before the second child itself.
Node* Node::findDescendantByName(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name)
            return c.get();
        if (Node* found = c->findDescendantByName(name))
            return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z_ == z)
        return;
    // The arrival number stays, so a node moved to z 5 and back to 0 returns to its old place
    // among its equals.
    z_ = z;
    if (parent_)
        parent_->childrenDirty_ = true;
}

// Orders by z, then by arrival. Children added as A (z 0), B (z -1), C (z 0) come out as B, A, C.
// The reference is to the live list, so adding or removing children while walking it can
// invalidate iterators.
const std::vector<RefPtr<Node>>& Node::sortedChildren() {
    if (childrenDirty_) {
        std::stable_sort(children_.begin(), children_.end(),
                         [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                             if (a->z_ != b->z_)
                                 return a->z_ < b->z_;
                             return a->arrival_ < b->arrival_;
                         });
        childrenDirty_ = false;
    }
    return children_;
}

AffineTransform Node::nodeToParentTransform() const {
    // Scale and rotation always turn around the anchor. A node placed by its origin puts the
    // anchor where it lies at scale 1, so its origin sits at `position` until it is scaled.
    const Vec2 anchorUnits{anchor_.x * size_.width, anchor_.y * size_.height};
    // With size 100 by 40, anchor (0.5, 0.5) and position (10, 10), the pivot is (60, 30) when the
    // anchor is ignored and (10, 10) otherwise.
    const Vec2 pivot = ignoreAnchor_ ? position_ + anchorUnits : position_;
    // Clockwise rotation in a y-up space.
    const double radians = rotation_ * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the anchor lands exactly on the pivot. With pivot (60, 30) and scale 2, tx =
    // 60 - 2 * 50 = -40 and ty = 30 - 2 * 20 = -10.
    t.tx = pivot.x - (t.a * anchorUnits.x + t.c * anchorUnits.y);
    t.ty = pivot.y - (t.b * anchorUnits.x + t.d * anchorUnits.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent's transform is applied after what has been gathered so far, from the innermost
    // outwards; swapping the order would give wrong results under rotation or scale.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// A null target means world space.
Vec2 Node::convertToSpaceOf(const Node* other, Vec2 local) const {
    Vec2 world = convertToWorldSpace(local);
    return other ? other->convertToNodeSpace(world) : world;
}

// In the parent's space, with position, scale and rotation applied; points to test against it must
// be in that space too.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

void Node::onEnter() {
    // Set before the children enter, so a child added during this call enters at once through
    // addChild.
    running_ = true;
    rt().actions().resumeTarget(this);
    rt().scheduler().resumeTarget(this);
    // Copy: a child's onEnter may change this node's children.
    auto children = children_;
    for (auto& c : children) {
        // Skips children that were removed or have already entered since the copy was made.
        if (c->parent_ == this && !c->running_)
            c->onEnter();
    }
}

void Node::onExit() {
    auto children = children_;
    for (auto& c : children) {
        if (c->running_)
            c->onExit();
    }
    running_ = false;
    // Leaving the running tree ends the node's actions and timers.
    rt().actions().removeAllActionsFromTarget(this);
    rt().scheduler().unscheduleAllFor(this);
    // The update timer went with the others. A flag left set would make the next scheduleUpdate
    // return without scheduling.
    updateScheduled_ = false;
}

Action* Node::runAction(const RefPtr<Action>& action) {
    return runAction(action.get());
}

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    rt().actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    rt().actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    rt().actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    rt().actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return rt().actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return rt().actions().numberOfRunningActions(this);
}

void Node::scheduleUpdate() {
    if (updateScheduled_)
        return;
    updateScheduled_ = true;
    rt().scheduler().schedule(
        this, "__update", [this](float dt) { update(dt); }, 0, -1, 0, !running_);
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    rt().scheduler().unschedule(this, "__update");
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key,
                    int repeat, float delay) {
    rt().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    rt().scheduler().schedule(this, key, std::move(fn), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    rt().scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    rt().scheduler().unscheduleAllFor(this);
    updateScheduled_ = false;
}

// Covers the whole subtree, running or not. onExit reaches only running nodes, so paused actions
// and timers of a node that never entered are ended here.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& c : children_)
        c->cleanup();
}

void Node::draw(Renderer&, const AffineTransform&, std::uint8_t) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!visible_)
        return;
    const AffineTransform world = parentWorld.after(nodeToParentTransform());
    const auto& children = sortedChildren();
    std::size_t i = 0;
    // The list is sorted by z, so one index splits it: children below 0 are drawn behind this
    // node, the rest in front. A hidden node skips its whole subtree.
    for (; i < children.size() && children[i]->z_ < 0; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world, getDisplayedOpacity());
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, world);
}

}  // namespace engine
