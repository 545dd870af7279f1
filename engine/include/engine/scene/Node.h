#pragma once
// The scene graph's node: a transform (position, anchor, size, scale, rotation), opacity that
// cascades to the children, visibility, z-order, tag and name, and the tree itself. A node is
// owned by its parent (children are counted references) or by whoever holds a RefPtr to it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;

    static RefPtr<Node> create() { return makeRef<Node>(); }
    Node();
    ~Node() override;

    // --- transform, in the parent's space ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    // Anchor in 0..1 of the content size; the point that sits at `position`.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    // When true, the node's origin (not its anchor) sits at `position` at scale 1; scale and
    // rotation still turn around the anchor, which stays where scale 1 puts it. Scenes and
    // layers ignore the anchor by default (their anchor is the centre).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- appearance ---
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the displayed opacity of the parent when cascading is on (the default).
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // --- identity ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    // A short word for logs and tests: "node", "sprite", "label", ...
    virtual const char* kindName() const { return "node"; }

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // Without z or tag, the child keeps the ones it has.
    template <typename T>
    void addChild(const RefPtr<T>& child) {
        addChild(static_cast<Node*>(child.get()));
    }
    template <typename T>
    void addChild(const RefPtr<T>& child, int z) {
        addChild(static_cast<Node*>(child.get()), z);
    }
    template <typename T>
    void addChild(const RefPtr<T>& child, int z, int tag) {
        addChild(static_cast<Node*>(child.get()), z, tag);
    }
    // With cleanup, the child's actions and schedules stop (they would anyway when it leaves
    // the running tree).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search below this node, including grandchildren.
    Node* findDescendantByName(const std::string& name) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    // Children in drawing order: ascending z, equal z in order of arrival.
    const std::vector<RefPtr<Node>>& sortedChildren();

    // --- spaces ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // A point of this node's space in `other`'s space.
    Vec2 convertToSpaceOf(const Node* other, Vec2 local) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- life in the running scene ---
    // True while the node is part of the running scene's tree.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- actions (run while the node is in the running tree) ---
    Action* runAction(const RefPtr<Action>& action);
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules ---
    // Calls update(dt) once per frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `fn` every `interval` seconds (0 = every frame), `repeat` extra times after the
    // first (-1 forever), first after `delay` seconds. The key names it for unschedule().
    void schedule(std::function<void(float)> fn, float interval, const std::string& key,
                  int repeat = -1, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    // Stops actions and schedules of this node and its whole subtree.
    void cleanup();

    // --- drawing ---
    // Draws this node only; `world` maps its content space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity);
    // Draws the subtree in z order: children below 0, the node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);

    // Any counted object that should live as long as the node (the layout reader keeps a
    // file's timeline player here).
    void setUserObject(RefPtr<Ref> object) { userObject_ = std::move(object); }
    Ref* getUserObject() const { return userObject_.get(); }

    // Arrival counter, for a stable z order.
    std::uint64_t orderOfArrival() const { return arrival_; }

  private:
    void enterTree();
    void exitTree();

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_ = Color3B::White;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    bool childrenDirty_ = false;
    bool updateScheduled_ = false;
    int tag_ = kNoTag;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    RefPtr<Ref> userObject_;
};

}  // namespace engine
