/*
 * Checks the geometry, opacity, ordering and ownership of a tree of nodes by building small trees
 * and comparing results with figures worked out by hand. Coordinates run with y upwards, and a
 * node's transform takes a point of its own content into its parent's space, so conversions to the
 * world chain these transforms up the tree. The geometry tests start from a single transform, then
 * nest nodes, then use a layer whose origin, not its anchor, is placed by its position. The later
 * tests depend on RefPtr counts: a parent holds its children, and a test must hold its own
 * reference to look at a node after removing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// Compares within a thousandth because rotation and fractional scales leave small float errors.
// The streamed letter tells which axis was off.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// One row of the transform table: the node's settings, one point of its content and the parent
// point expected for it. The size is fixed at 40 x 20, so an anchor of (0.5, 0.5) means the
// content point (20, 10).
struct TransformCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    // When true, the position places the content's origin, yet scale and rotation still pivot on
    // the anchor point.
    bool ignoreAnchor;
    Vec2 scale;
    float rotation;  // degrees, clockwise
    Vec2 local;      // a point of the node's 40 x 20 content
    Vec2 parent;     // where it lands in the parent
};

}  // namespace

// For the clockwise quarter turn, (40, 10) lies (20, 0) from the anchor point (20, 10). Turning
// gives (0, -20), and adding the position (100, 50) gives (100, 30). With the anchor ignored and
// scale (2, 3), the anchor point rests at (100 + 20, 50 + 10) = (120, 60), and the corner, (-20,
// -10) away, is scaled to (-40, -30) away, landing on (80, 30).
TEST(NodeTest, TransformsPlaceContentPointsInTheParent) {
    const TransformCase cases[] = {
        {"anchor at the centre sits on the position",
         {100, 50},
         {0.5f, 0.5f},
         false,
         {1, 1},
         0,
         {20, 10},
         {100, 50}},
        {"lower-left corner with a centre anchor",
         {100, 50},
         {0.5f, 0.5f},
         false,
         {1, 1},
         0,
         {0, 0},
         {80, 40}},
        {"ignored anchor puts the origin on the position",
         {100, 50},
         {0.5f, 0.5f},
         true,
         {1, 1},
         0,
         {0, 0},
         {100, 50}},
        {"scale grows around the anchor",
         {100, 50},
         {0.5f, 0.5f},
         false,
         {2, 3},
         0,
         {0, 0},
         {60, 20}},
        {"clockwise quarter turn around the anchor",
         {100, 50},
         {0.5f, 0.5f},
         false,
         {1, 1},
         90,
         {40, 10},
         {100, 30}},
        {"half turn with a corner anchor",
         {0, 0},
         {0, 0},
         false,
         {1, 1},
         180,
         {40, 20},
         {-40, -20}},
        {"ignored anchor: scale still grows around the anchor",
         {100, 50},
         {0.5f, 0.5f},
         true,
         {2, 3},
         0,
         {0, 0},
         {80, 30}},
        {"ignored anchor: the anchor point stays where scale 1 puts it",
         {100, 50},
         {0.5f, 0.5f},
         true,
         {2, 3},
         0,
         {20, 10},
         {120, 60}},
        {"ignored anchor: a quarter turn around the anchor",
         {100, 50},
         {0.5f, 0.5f},
         true,
         {1, 1},
         90,
         {40, 10},
         {120, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each row keeps settings from leaking into the next one.
        auto node = Node::create();
        node->setContentSize({40, 20});
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(c.position);
        node->setScaleX(c.scale.x);
        node->setScaleY(c.scale.y);
        node->setRotation(c.rotation);
        expectNear(node->nodeToParentTransform().apply(c.local), c.parent);
    }
}

TEST(NodeTest, SpacesConvertThroughTheTreeAndBackAndBoundingBoxesFollow) {
    auto root = Node::create();
    auto board = Node::create();
    auto cell = Node::create();
    root->addChild(board);
    board->addChild(cell);
    board->setPosition(10, 65);
    // The board has no content size set, so its position and scale alone decide where the cell
    // goes.
    board->setScale(0.5f);
    cell->setContentSize({32, 32});
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setPosition(48, 16);  // the centre of column 1, row 0
    // The cell's centre is (48, 16) on the board; halved it is (24, 8), and the board's position
    // moves it to (34, 73). The next two checks go back from there, to the cell and to the board.
    expectNear(cell->convertToWorldSpace({16, 16}), {10 + 24, 65 + 8});
    expectNear(cell->convertToNodeSpace({34, 73}), {16, 16});
    expectNear(board->convertToNodeSpace({34, 73}), {48, 16});
    auto other = Node::create();
    root->addChild(other);
    other->setPosition(30, 70);
    // Goes up to the world and down into a sibling branch: (34, 73) less (30, 70) is (4, 3).
    expectNear(cell->convertToSpaceOf(other.get(), {16, 16}), {4, 3});
    EXPECT_EQ(cell->getBoundingBox(), Rect(32, 0, 32, 32));
    cell->setRotation(45);
    Rect turned = cell->getBoundingBox();
    // The box of a square turned by 45 degrees is as wide as its diagonal, about 45.25, while its
    // centre stays on the anchor.
    EXPECT_NEAR(turned.size.width, 32 * 1.41421356f, 1e-3);
    EXPECT_NEAR(turned.midX(), 48, 1e-3);
}

TEST(NodeTest, AnOriginPlacedLayerScalesAboutItsAnchorInEverySpace) {
    // A 320-wide board layer at (0, 65), scaled to 0.8 about the middle of its bottom edge.
    Runtime::instance().reset();
    auto root = Node::create();
    auto board = Layer::create();
    root->addChild(board);
    board->setContentSize({320, 320});
    board->setAnchorPoint({0.5f, 0});
    board->setPosition(0, 65);
    // No call asks for the anchor to be ignored, so this also pins down that a layer does so by
    // default.
    EXPECT_EQ(board->getBoundingBox(), Rect(0, 65, 320, 320)) << "at scale 1 the origin is placed";
    board->setScale(0.8f);
    const Rect box = board->getBoundingBox();
    // The pivot is 160 along the bottom edge, so the left edge moves to 160 - 160 * 0.8 = 32 and
    // the bottom stays at 65.
    EXPECT_NEAR(box.origin.x, 32, 1e-3);
    EXPECT_NEAR(box.origin.y, 65, 1e-3);
    EXPECT_NEAR(box.size.width, 256, 1e-3);
    EXPECT_NEAR(box.size.height, 256, 1e-3);
    expectNear(board->convertToWorldSpace({320, 0}), {288, 65});
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        // Where the column's centre is drawn, and back.
        const Vec2 drawn{32 + (column + 0.5f) * 32 * 0.8f, 65 + 16 * 0.8f};
        expectNear(board->convertToWorldSpace({column * 32 + 16.0f, 16}), drawn);
        const Vec2 local = board->convertToNodeSpace(drawn);
        // Column 3 has its centre at 112, drawn at 32 + 3.5 * 25.6 = 121.6. Converting back gives
        // 112, and 112 / 32 = 3.5 floors to 3. Centres keep rounding errors away from the column
        // borders.
        EXPECT_EQ(static_cast<int>(std::floor(local.x / 32)), column);
    }
}

TEST(NodeTest, OpacityCascadesUnlessTurnedOff) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    // The two fades multiply: 128 * 128 / 255 is just over 64, and the grandchild's own opacity is
    // full.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // A node that does not cascade keeps the fade of its ancestors to itself.
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST(NodeTest, ChildrenKeepZThenArrivalOrderAndAreFoundByTagAndName) {
    Runtime::instance().reset();
    auto parent = Node::create();
    std::vector<RefPtr<Node>> made;
    // Two pairs of equal z values, so that ties must be settled by the order of adding.
    const int zs[] = {5, -1, 5, 0, -1};
    for (int i = 0; i < 5; ++i) {
        auto n = Node::create();
        n->setTag(100 + i);
        n->setName("n" + std::to_string(i));
        parent->addChild(n, zs[i]);
        // The vector's references keep the nodes alive after the parent lets them go, which the
        // checks on getParent() below need.
        made.push_back(n);
    }
    std::vector<int> order;
    for (const auto& c : parent->sortedChildren())
        order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{101, 104, 103, 100, 102}));
    EXPECT_EQ(parent->getChildByTag(103), made[3].get());
    EXPECT_EQ(parent->getChildByName("n2"), made[2].get());
    // Changing z on a child already in the tree must reorder it: 9 now beats both fives.
    made[3]->setLocalZOrder(9);
    EXPECT_EQ(parent->sortedChildren().back().get(), made[3].get());

    made[0]->removeFromParent();
    EXPECT_EQ(parent->getChildByTag(100), nullptr);
    EXPECT_EQ(made[0]->getParent(), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    for (const auto& n : made)
        EXPECT_EQ(n->getParent(), nullptr);
}

TEST(NodeTest, ANodeLivesWhileTheTreeHoldsIt) {
    auto parent = Node::create();
    Node* raw = nullptr;
    {
        auto child = Node::create();
        // A plain pointer adds no reference, so after the block the parent's is the only one left.
        raw = child.get();
        parent->addChild(child);
    }
    EXPECT_EQ(raw->referenceCount(), 1);
    EXPECT_EQ(raw->getParent(), parent.get());
    // Taken before the removal, since dropping the parent's reference would otherwise destroy the
    // node and leave nothing to inspect.
    RefPtr<Node> keep(raw);
    raw->removeFromParent();
    EXPECT_EQ(keep->referenceCount(), 1);
}
