#include "TexelMapping.h"

#include <cmath>

namespace eng {

namespace {

// Positions come from design points times a scale, so a whole number may carry a rounding
// error far below what would move a linear sample off a texel's centre.
constexpr float kSlack = 1.0f / 1024.0f;

bool same(float a, float b) {
    return std::fabs(a - b) <= kSlack;
}

bool whole(float a) {
    return same(a, std::round(a));
}

// One axis: the side from a to b spans as many pixels as texels, in either direction, and the
// texel grid lands on the pixel grid.
bool axisOneToOne(float p0, float p1, float t0, float t1) {
    const float pixels = p1 - p0, texels = t1 - t0;
    if (!same(std::fabs(pixels), std::fabs(texels)) || std::fabs(texels) < 1.0f) return false;
    const float direction = (pixels > 0.0f) == (texels > 0.0f) ? 1.0f : -1.0f;
    return whole(p0 - direction * t0);
}

}  // namespace

bool showsTexelsOneToOne(const QuadCorner c[4], int textureWidth, int textureHeight) {
    if (textureWidth <= 0 || textureHeight <= 0) return false;
    // Upright: the bottom and top sides level, the left and right sides plumb, and each side
    // keeps one texture coordinate.
    if (!same(c[0].y, c[1].y) || !same(c[3].y, c[2].y) || !same(c[0].x, c[3].x) ||
        !same(c[1].x, c[2].x))
        return false;
    if (c[0].v != c[1].v || c[3].v != c[2].v || c[0].u != c[3].u || c[1].u != c[2].u) return false;
    const float w = float(textureWidth), h = float(textureHeight);
    return axisOneToOne(c[0].x, c[1].x, c[0].u * w, c[1].u * w) &&
           axisOneToOne(c[0].y, c[3].y, c[0].v * h, c[3].v * h);
}

}  // namespace eng
