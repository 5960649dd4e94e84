// The node tree: drawing order, ownership and removal, transforms and boxes.
#include <cmath>

#include "EngineTest.h"

using eng::Node;
using eng::Rect;
using eng::Vec2;
using enginetest::CountedNode;
using enginetest::EngineTest;

namespace {

std::string order(const Node& parent) {
    std::string out;
    for (const Node* c : parent.children()) out += c->name();
    return out;
}

std::unique_ptr<Node> named(const std::string& name) {
    auto n = std::make_unique<Node>();
    n->setName(name);
    return n;
}

}  // namespace

class NodeTreeTest : public EngineTest {
  protected:
    int destroyed_ = 0;
};

TEST_F(NodeTreeTest, LowerZFirstAndEqualZInArrivalOrder) {
    Node root;
    root.addChild(named("a"), 1);
    root.addChild(named("b"), -1);
    root.addChild(named("c"), 1);
    root.addChild(named("d"), 0);
    root.addChild(named("e"), -1);
    EXPECT_EQ(order(root), "bedac");
}

TEST_F(NodeTreeTest, RelayeringPutsTheChildLastAmongItsEquals) {
    struct Case {
        const char* child;
        int z;
        const char* expected;
    } cases[] = {
        {"a", 0, "bca"},   // same z again: moves behind its equals
        {"c", 0, "abc"},   // already last: unchanged
        {"b", 5, "acb"},   // above all
        {"c", -2, "cab"},  // below all
    };
    for (const auto& c : cases) {
        Node root;
        for (const char* n : {"a", "b", "c"}) root.addChild(named(n), 0);
        root.reorderChild(root.childByName(c.child), c.z);
        EXPECT_EQ(order(root), c.expected) << "re-layer " << c.child << " to " << c.z;
        EXPECT_EQ(root.childByName(c.child)->z(), c.z);
    }
}

TEST_F(NodeTreeTest, RelayeringTwiceKeepsTheLatestOrder) {
    Node root;
    for (const char* n : {"a", "b", "c"}) root.addChild(named(n), 0);
    root.reorderChild(root.childByName("a"), 0);
    root.reorderChild(root.childByName("b"), 0);
    EXPECT_EQ(order(root), "cab");
    root.addChild(named("d"), 0);
    EXPECT_EQ(order(root), "cabd");
}

TEST_F(NodeTreeTest, RefusedChildrenAreNotAdded) {
    Node root;
    Node* child = root.addChild(named("child"));
    ASSERT_NE(child, nullptr);
    Node* grandchild = child->addChild(named("grandchild"));

    EXPECT_EQ(root.addChild(nullptr), nullptr);
    // An already parented node, the node itself and an ancestor are refused; the refused
    // pointers stay owned by their real owners.
    EXPECT_EQ(root.addChild(std::unique_ptr<Node>(grandchild)), nullptr);
    EXPECT_EQ(child->addChild(std::unique_ptr<Node>(child)), nullptr);
    EXPECT_EQ(grandchild->addChild(std::unique_ptr<Node>(child)), nullptr);
    EXPECT_EQ(order(root), "child");
    EXPECT_EQ(order(*child), "grandchild");
    EXPECT_EQ(grandchild->parent(), child);
}

TEST_F(NodeTreeTest, RemovedChildIsDetachedAtOnceAndFreedAtTheEndOfTheFrame) {
    Node root;
    Node* kept = root.addChild(named("kept"));
    Node* gone = root.addChild(std::make_unique<CountedNode>(&destroyed_));
    gone->setName("gone");

    root.removeChild(gone);
    EXPECT_EQ(order(root), "kept");
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(destroyed_, 0) << "freed before the frame ended";
    frames(1);
    EXPECT_EQ(destroyed_, 1);

    root.removeChild(kept);
    root.removeChild(kept);  // a second removal of the same node is refused, not a double free
    frames(1);
    EXPECT_TRUE(root.children().empty());
}

TEST_F(NodeTreeTest, RemoveAllChildrenRetiresEveryChild) {
    Node root;
    for (int i = 0; i < 3; ++i) root.addChild(std::make_unique<CountedNode>(&destroyed_));
    root.removeAllChildren();
    EXPECT_TRUE(root.children().empty());
    EXPECT_EQ(destroyed_, 0);
    frames(1);
    EXPECT_EQ(destroyed_, 3);
}

TEST_F(NodeTreeTest, OpacityIsClamped) {
    Node n;
    const std::pair<int, int> cases[] = {{-20, 0}, {0, 0}, {128, 128}, {255, 255}, {300, 255}};
    for (auto [in, out] : cases) {
        n.setOpacity(in);
        EXPECT_EQ(n.opacity(), out) << "set " << in;
    }
}

TEST_F(NodeTreeTest, BoundingBoxFollowsRotationScaleAndAnchor) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float rotation, sx, sy;
        bool flipX, ignoreAnchor;
        Rect box;
    } cases[] = {
        {"plain", {0.5f, 0.5f}, 0, 1, 1, false, false, Rect(50, 70, 100, 60)},
        {"anchor bottom-left", {0, 0}, 0, 1, 1, false, false, Rect(100, 100, 100, 60)},
        {"anchor top-right", {1, 1}, 0, 1, 1, false, false, Rect(0, 40, 100, 60)},
        {"scaled", {0.5f, 0.5f}, 0, 2, 0.5f, false, false, Rect(0, 85, 200, 30)},
        {"mirrored by scale", {0.5f, 0.5f}, 0, -1, 1, false, false, Rect(50, 70, 100, 60)},
        {"flip leaves the box", {0, 0}, 0, 1, 1, true, false, Rect(100, 100, 100, 60)},
        {"quarter turn", {0.5f, 0.5f}, 90, 1, 1, false, false, Rect(70, 50, 60, 100)},
        {"quarter turn about a corner", {0, 0}, 90, 1, 1, false, false, Rect(100, 0, 60, 100)},
        {"half turn about a corner", {0, 0}, 180, 1, 1, false, false, Rect(0, 40, 100, 60)},
        {"ignored anchor", {0.5f, 0.5f}, 0, 1, 1, false, true, Rect(100, 100, 100, 60)},
        {"ignored anchor scaled", {0.5f, 0.5f}, 0, 0.5f, 0.5f, false, true, Rect(125, 115, 50, 30)},
    };
    for (const Case& c : cases) {
        Node n;
        n.setContentSize({100, 60});
        n.setPosition(100, 100);
        n.setAnchor(c.anchor);
        n.setRotation(c.rotation);
        n.setScale(c.sx, c.sy);
        n.setFlipX(c.flipX);
        n.setIgnoreAnchorForPosition(c.ignoreAnchor);
        const Rect b = n.boundingBox();
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3) << c.what;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3) << c.what;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3) << c.what;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3) << c.what;
    }
}

TEST_F(NodeTreeTest, BoxOfATurnedPictureHoldsItsCornersOnTheEdge) {
    Node n;
    n.setContentSize({100, 100});
    n.setPosition(0, 0);
    n.setRotation(45);
    const Rect b = n.boundingBox();
    const float half = 50.0f * std::sqrt(2.0f);
    EXPECT_NEAR(b.size.width, 2 * half, 1e-3);
    // Clockwise: the top-left corner of the picture turns to the top of the box.
    const Vec2 topCorner = n.nodeToParentTransform().apply({0, 100});
    EXPECT_NEAR(topCorner.x, 0.0f, 1e-3);
    EXPECT_NEAR(topCorner.y, half, 1e-3);
    const Vec2 rightCorner = n.nodeToParentTransform().apply({100, 100});
    EXPECT_NEAR(rightCorner.x, half, 1e-3);
    EXPECT_NEAR(rightCorner.y, 0.0f, 1e-3);
}

TEST_F(NodeTreeTest, SpaceConversionsGoThroughEveryAncestor) {
    Node root;
    root.setContentSize({1024, 768});
    root.setIgnoreAnchorForPosition(true);
    root.setAnchor({0.5f, 1.0f});
    root.setScale(1.0f, 0.5f);  // a scene shrunk towards its top edge
    Node* parent = root.addChild(named("parent"));
    parent->setPosition(200, 300);
    parent->setRotation(90);
    Node* child = parent->addChild(named("child"));
    child->setPosition(10, 0);
    child->setScale(2);

    // Anchor point of the child (its own origin, content size 0): parent space (10, 0) turns
    // clockwise to (0, -10), then the scene halves heights about y = 768.
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 200, 1e-3);
    EXPECT_NEAR(world.y, 768 - (768 - 290) * 0.5f, 1e-3);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    const Vec2 p = child->convertToNodeSpace(child->convertToWorldSpace({3, 4}));
    EXPECT_NEAR(p.x, 3, 1e-3);
    EXPECT_NEAR(p.y, 4, 1e-3);
}
