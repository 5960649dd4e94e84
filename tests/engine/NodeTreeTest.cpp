// The node tree: drawing order, ownership and removal, transforms and boxes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "EngineTest.h"

using eng::Node;
using eng::Rect;
using eng::Vec2;
using enginetest::CountedNode;
using enginetest::EngineTest;

namespace {

// Joins the child names in the order children() gives them, so a whole drawing order is compared
// as one string such as "bedac".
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
    // CountedNode gets the address of this counter, and the tests expect it to rise by one for
    // each such node freed. GoogleTest builds a new fixture per test, so it starts at 0.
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
    // Each case starts from a fresh root holding a, b, c at z 0. A re-layered child counts as
    // newly arrived, so a set to 0 again lands behind b and c.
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
    // From abc, moving a gives bca, then moving b gives cab. Adding d afterwards puts it behind b,
    // so adds and re-layerings must draw on one common sequence of arrival.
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
    // Each temporary unique_ptr is a second owner of a node the tree already owns. addChild has to
    // release the pointer when it refuses; if it were deleted, the checks below would read a freed
    // node.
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

    // The removed node leaves the child list at once but stays allocated until the frame ends, so
    // gone can still be read below. After frames(1) it must not be touched.
    root.removeChild(gone);
    EXPECT_EQ(order(root), "kept");
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(destroyed_, 0) << "freed before the frame ended";
    frames(1);
    EXPECT_EQ(destroyed_, 1);

    // Both calls must come before frames(1): until then kept still points to a live node, so the
    // second call has something valid to refuse.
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
    // Values outside 0 to 255 stop at the nearer end, as -20 becomes 0 and 300 becomes 255; both
    // ends themselves pass unchanged.
    const std::pair<int, int> cases[] = {{-20, 0}, {0, 0}, {128, 128}, {255, 255}, {300, 255}};
    for (auto [in, out] : cases) {
        n.setOpacity(in);
        EXPECT_EQ(n.opacity(), out) << "set " << in;
    }
}

TEST_F(NodeTreeTest, BoundingBoxFollowsRotationScaleAndAnchor) {
    // A 100 x 60 picture sits at (100, 100) in each case. Anchored at its middle, its box starts
    // at (100 - 50, 100 - 30) = (50, 70). A clockwise quarter turn about the bottom left corner
    // sends (x, y) to (y, -x), so the picture covers x 0 to 60 and y -100 to 0 from the position:
    // Rect(100, 0, 60, 100).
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
        // Ignoring the anchor puts the bottom left corner at the position, yet scaling still works
        // about the anchor point. For the half-size case that point is (150, 130), and a 50 x 30
        // box around it starts at (125, 115).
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
    // Points given to the transform count from the bottom left corner, not from the anchor: (100,
    // 100) lies (50, 50) from the middle, and 45 degrees clockwise carries it to (70.71, 0).
    const Vec2 rightCorner = n.nodeToParentTransform().apply({100, 100});
    EXPECT_NEAR(rightCorner.x, half, 1e-3);
    EXPECT_NEAR(rightCorner.y, 0.0f, 1e-3);
}

TEST_F(NodeTreeTest, SpaceConversionsGoThroughEveryAncestor) {
    Node root;
    root.setContentSize({1024, 768});
    root.setIgnoreAnchorForPosition(true);
    // With the anchor ignored the root stays at the origin, but its scale works about the anchor
    // point, here (512, 768).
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
    // The parent's y of 300 and the turned offset of -10 give 290; halving its distance of 478
    // from 768 leaves 529. x stays 200, as the root scales it by 1.
    EXPECT_NEAR(world.y, 768 - (768 - 290) * 0.5f, 1e-3);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    // The child's origin maps to the same place whatever its own scale is, so a second point is
    // needed to test that scale. (3, 4) doubles to (6, 8), becomes (16, 8) in the parent, (8, -16)
    // after the turn and (208, 526) in the world; the way back must undo it all.
    const Vec2 p = child->convertToNodeSpace(child->convertToWorldSpace({3, 4}));
    EXPECT_NEAR(p.x, 3, 1e-3);
    EXPECT_NEAR(p.y, 4, 1e-3);
}

TEST_F(NodeTreeTest, ChildByTagGivesTheFirstInDrawingOrder) {
    struct Child {
        const char* name;
        int tag, z;
    };
    struct Case {
        const char* what;
        std::vector<Child> children;
        std::function<void(Node&)> change;
        int tag;
        const char* found;  // "" for none
    } cases[] = {
        {"found", {{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}}, nullptr, 2, "b"},
        {"not found", {{"a", 1, 0}, {"b", 2, 0}}, nullptr, 9, ""},
        {"no children", {}, nullptr, 1, ""},
        {"same tag, same depth: the first added", {{"a", 7, 0}, {"b", 7, 0}}, nullptr, 7, "a"},
        {"same tag: the lower depth", {{"a", 7, 1}, {"b", 7, 0}, {"c", 7, 2}}, nullptr, 7, "b"},
        {"after removing the first",
         {{"a", 7, 0}, {"b", 7, 0}},
         [](Node& n) { n.removeChild(n.childByName("a")); },
         7,
         "b"},
        {"after removing the only one",
         {{"a", 1, 0}, {"b", 2, 0}},
         [](Node& n) { n.removeChild(n.childByTag(2)); },
         2,
         ""},
        {"after re-layering behind its equals",
         {{"a", 7, 0}, {"b", 7, 0}},
         [](Node& n) { n.reorderChild(n.childByName("a"), 0); },
         7,
         "b"},
        {"after re-layering below all",
         {{"a", 7, 0}, {"b", 7, 1}},
         [](Node& n) { n.reorderChild(n.childByName("b"), -1); },
         7,
         "b"},
        {"after a new tag",
         {{"a", 7, 0}, {"b", 8, 0}},
         [](Node& n) { n.childByName("a")->setTag(8); },
         8,
         "a"},
    };
    for (const Case& c : cases) {
        Node root;
        for (const Child& ch : c.children) root.addChild(named(ch.name), ch.z)->setTag(ch.tag);
        if (c.change) c.change(root);
        const Node* found = root.childByTag(c.tag);
        EXPECT_EQ(found ? found->name() : "", c.found) << c.what;
        // Compares the node itself, not just its name. Where none is expected, childByName("") has
        // to give null too, since no child here has an empty name.
        EXPECT_EQ(found, root.childByName(c.found)) << c.what;
        if (found) {
            EXPECT_EQ(found->parent(), &root) << c.what;
        }
    }
    frames(1);  // frees the removed children
}

TEST_F(NodeTreeTest, HundredsOfChangesKeepTheDrawingOrder) {
    // Against the rule itself: lower depth first, equal depth in order of the latest add or
    // re-layering.
    Node root;
    struct Expected {
        Node* node;
        int z;
        unsigned long long stamp;
    };
    // Kept unsorted, with just a z and a stamp that grows at each add or re-layering, so the
    // expected order is worked out independently of how the node stores its children.
    std::vector<Expected> model;
    unsigned long long stamp = 0;
    std::mt19937 rng(5);
    auto pick = [&] { return size_t(rng() % model.size()); };
    for (int step = 0; step < 600; ++step) {
        const unsigned op = rng() % 4;
        const int z = int(rng() % 5) - 2;
        // Half the draws add, a quarter re-layer and a quarter remove, so the tree keeps growing.
        // An empty model forces an add, because pick() would otherwise take a remainder by 0. With
        // z limited to -2 to 2, many children share a depth and test the arrival rule.
        if (op <= 1 || model.empty()) {
            Node* n = root.addChild(std::make_unique<Node>(), z);
            // The step makes each tag unique, so the look-up by tag further down can give no other
            // node than this one.
            n->setTag(1000 + step);
            model.push_back({n, z, ++stamp});
        } else if (op == 2) {
            Expected& e = model[pick()];
            root.reorderChild(e.node, z);
            e.z = z;
            e.stamp = ++stamp;
        } else {
            const size_t i = pick();
            root.removeChild(model[i].node);
            model.erase(model.begin() + long(i));
        }
        // Checks come after steps 49, 99 and so on up to 599. The child list is not read in
        // between, so 50 changes pile up before each comparison.
        if (step % 50 != 49) continue;
        std::vector<Expected> sorted = model;
        std::sort(sorted.begin(), sorted.end(), [](const Expected& l, const Expected& r) {
            return l.z != r.z ? l.z < r.z : l.stamp < r.stamp;
        });
        std::vector<Node*> expected;
        for (const Expected& e : sorted) expected.push_back(e.node);
        ASSERT_EQ(root.children(), expected) << "after step " << step;
        for (const Expected& e : model) ASSERT_EQ(root.childByTag(e.node->tag()), e.node);
    }
    frames(1);
}

TEST_F(NodeTreeTest, BoxOfATurnedAndScaledChildIsInItsParentsSpace) {
    // Turned by 30 degrees the box is 173.205 + 15 = 188.205 wide and 100 + 25.981 = 125.981 high;
    // taking half of each from (200, 100) gives its corner. Turning by -30 gives the same box, as
    // the picture is symmetric about its middle.
    struct Case {
        const char* what;
        Vec2 anchor, position;
        float rotation, sx, sy;
        Rect box;
    } cases[] = {
        // 200 x 30 after scaling, turned 30 degrees: 200 cos 30 + 30 sin 30 wide,
        // 200 sin 30 + 30 cos 30 high, about the anchor.
        {"turned 30 and stretched",
         {0.5f, 0.5f},
         {200, 100},
         30,
         2,
         0.5f,
         Rect(105.8975f, 37.0096f, 188.2051f, 125.9808f)},
        {"same turned the other way",
         {0.5f, 0.5f},
         {200, 100},
         -30,
         2,
         0.5f,
         Rect(105.8975f, 37.0096f, 188.2051f, 125.9808f)},
        // 200 x 180 from the corner, a quarter turn clockwise: hangs below the position.
        {"quarter turn about a corner, scaled",
         {0, 0},
         {10, 20},
         90,
         2,
         3,
         Rect(10, -180, 180, 200)},
        {"mirrored and turned", {0.5f, 0.5f}, {0, 0}, 180, -2, 0.5f, Rect(-100, -15, 200, 30)},
    };
    for (const Case& c : cases) {
        Node parent;
        // The parent's own turn and scale do not enter the child's box.
        parent.setScale(3);
        parent.setRotation(45);
        parent.setPosition(500, 500);
        Node* hat = parent.addChild(std::make_unique<Node>());
        hat->setContentSize({100, 60});
        hat->setAnchor(c.anchor);
        hat->setPosition(c.position);
        hat->setRotation(c.rotation);
        hat->setScale(c.sx, c.sy);
        const Rect b = hat->boundingBox();
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3) << c.what;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3) << c.what;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3) << c.what;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3) << c.what;
        // A hit test against it: the anchor is inside, just past the right edge is not.
        const float midY = c.box.minY() + c.box.size.height / 2;
        // In the corner case the anchor (10, 20) is itself the top left corner of the box, so
        // points on the edge have to count as inside.
        EXPECT_TRUE(b.containsPoint(c.position)) << c.what;
        EXPECT_FALSE(b.containsPoint({c.box.maxX() + 0.01f, midY})) << c.what;
    }
}

TEST_F(NodeTreeTest, WalkingTheChildrenWhileRemovingAndAddingVisitsEachOnce) {
    Node root;
    for (const char* n : {"a", "b", "c", "d"}) root.addChild(named(n));
    std::string visited;
    // The loop must go over the children as they stood when it began. Each new n at z -1 sorts in
    // front of those not yet visited, so walking a list that changes underneath could skip or
    // repeat a child. Removed nodes stay allocated until frames(1).
    for (Node* c : root.children()) {
        visited += c->name();
        root.removeChild(c);
        root.addChild(named("n"), -1);
        EXPECT_EQ(root.childByName("n")->z(), -1) << "look-ups see the change at once";
    }
    EXPECT_EQ(visited, "abcd");
    EXPECT_EQ(order(root), "nnnn");
    frames(1);
}
