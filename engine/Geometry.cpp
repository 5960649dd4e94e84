/*
 * The arithmetic behind the value types: distances, rectangle tests and affine transforms. Nothing
 * is changed in place; transforms and boxes come back as new values.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Vec2::distance(Vec2 o) const {
    return std::hypot(x - o.x, y - o.y);
}

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Apart only when one ends strictly before the other starts: spans 0..10 and 10..20 still
    // meet.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Affine Affine::concat(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The other's shift passes through this matrix first: scale 2 with tx 1, after a shift of 3,
    // gives 2 * 3 + 1 = 7.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    // A degenerate transform (a scale of 0) has no inverse; the identity keeps callers finite.
    if (det == 0.0f) return identity();
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Needs the inverted a to d set above: scale 2 with tx 6 inverts to scale 0.5 with tx -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace eng
