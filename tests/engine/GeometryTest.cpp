/*
 * Checks the geometry that touch tests and node transforms can build on: rectangles with all edges
 * inside, and affine maps that are joined, inverted and applied to points and boxes. Expected
 * values are worked out by hand, and values are compared with a tolerance where rounding can
 * enter.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using eng::Affine;
using eng::Rect;
using eng::Vec2;

TEST(RectTest, EdgesCountAsInside) {
    // Position and size, not two corners: the far edges are at x = 110 and y = 70.
    const Rect r(10, 20, 100, 50);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},     {{110, 70}, true},      {{10, 70}, true},     {{60, 45}, true},
        {{9.99f, 45}, false}, {{110.01f, 45}, false}, {{60, 19.9f}, false}, {{60, 70.1f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << "point " << c.p.x << ", " << c.p.y;
}

TEST(RectTest, TouchingRectanglesIntersect) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect o;
        bool meets;
    } cases[] = {
        {Rect(10, 0, 5, 5), true},     // shares the right edge
        {Rect(0, 10, 5, 5), true},     // shares the top edge
        {Rect(10, 10, 1, 1), true},    // corner to corner
        {Rect(2, 2, 3, 3), true},      // inside
        {Rect(-5, -5, 20, 20), true},  // around
        {Rect(10.5f, 0, 5, 5), false}, {Rect(0, -6, 5, 5), false},
    };
    // Both directions are asked because a test that only looks for corners of one rectangle inside
    // the other would miss the surrounding case one way round.
    for (const Case& c : cases) {
        EXPECT_EQ(r.intersectsRect(c.o), c.meets) << c.o.minX() << "," << c.o.minY();
        EXPECT_EQ(c.o.intersectsRect(r), c.meets)
            << "symmetric " << c.o.minX() << "," << c.o.minY();
    }
}

TEST(AffineTest, ConcatAppliesTheRightHandSideFirst) {
    Affine scale;
    scale.a = 2, scale.d = 3;
    Affine move;
    move.tx = 10, move.ty = -5;
    // The scale gives (2, 3), then the move gives (12, -2). The other way round below, the move
    // gives (11, -4) and the scale then (22, -12).
    const Vec2 p = move.concat(scale).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, -2);
    const Vec2 q = scale.concat(move).apply({1, 1});
    EXPECT_FLOAT_EQ(q.x, 22);
    EXPECT_FLOAT_EQ(q.y, -12);
}

TEST(AffineTest, InverseUndoesTheTransform) {
    Affine t;
    // The determinant is 0.8 * 0.9 + 0.6 * 1.2 = 1.44; an inverse exists only when it is not zero.
    t.a = 0.8f, t.b = -0.6f, t.c = 1.2f, t.d = 0.9f, t.tx = 30, t.ty = -7;
    const Vec2 p{12.5f, -3.25f};
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

TEST(AffineTest, RectangleBoxCoversAllCorners) {
    // A quarter turn clockwise with y up: (x, y) -> (y, -x).
    Affine turn;
    turn.a = 0, turn.b = -1, turn.c = 1, turn.d = 0;
    // The corner (40, 10) lands on (10, -40). The minimum has to be taken anew after mapping, or
    // the height would come out negative.
    const Rect box = turn.applyToRect(Rect(0, 0, 40, 10));
    EXPECT_FLOAT_EQ(box.minX(), 0);
    EXPECT_FLOAT_EQ(box.minY(), -40);
    EXPECT_FLOAT_EQ(box.size.width, 10);
    EXPECT_FLOAT_EQ(box.size.height, 40);
}
