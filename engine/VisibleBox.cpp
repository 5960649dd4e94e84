/*
 * Measures the visible part of an RGBA picture from its alpha bytes alone. The scan tries full
 * opacity first, then trims clear rows from both ends, then narrows the columns over the rows
 * left. Widening for filtering is a separate step on the finished box.
 */
#include "VisibleBox.h"

#include <algorithm>

namespace eng {

namespace {

bool rowClear(const uint8_t* row, int from, int to) {
    for (int x = from; x < to; ++x)
        if (row[x * 4 + 3] != 0) return false;
    return true;
}

}  // namespace

// The far edge is clamped before the new origin is subtracted: x 0 and width 4 in a picture 10
// wide give min(10, 5) - 0 = 5.
VisibleBox VisibleBox::withMargin(int pictureWidth, int pictureHeight) const {
    VisibleBox grown = *this;
    grown.x = std::max(0, x - 1);
    grown.y = std::max(0, y - 1);
    grown.width = std::min(pictureWidth, x + width + 1) - grown.x;
    grown.height = std::min(pictureHeight, y + height + 1) - grown.y;
    return grown;
}

VisibleBox VisibleBox::of(const Image& image) {
    VisibleBox box;
    const int w = image.width(), h = image.height();
    // A buffer shorter than the size claims yields an empty box, which keeps the scans below in
    // bounds.
    if (w <= 0 || h <= 0 || image.pixels().size() < size_t(w) * h * 4) return box;
    const uint8_t* px = image.pixels().data();
    const size_t stride = size_t(w) * 4;

    // Most pictures either have a transparent corner or are opaque throughout: the opaque scan
    // usually ends on the first texel.
    bool opaque = true;
    for (size_t i = 3; i < stride * h && opaque; i += 4) opaque = px[i] == 255;
    if (opaque) return {0, 0, w, h, true};

    int top = 0;
    while (top < h && rowClear(px + top * stride, 0, w)) ++top;
    if (top == h) return box;  // nothing shows
    int bottom = h;
    while (bottom > top && rowClear(px + (bottom - 1) * stride, 0, w)) --bottom;
    // Each row is searched only outside the bounds found so far. A lone row showing texels 3 and 5
    // gives left 3, right 6, width 3.
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = px + y * stride;
        int l = 0;
        while (l < left && row[l * 4 + 3] == 0) ++l;
        left = std::min(left, l);
        int r = w;
        while (r > right && row[(r - 1) * 4 + 3] == 0) --r;
        right = std::max(right, r);
    }
    return {left, top, right - left, bottom - top, false};
}

}  // namespace eng
