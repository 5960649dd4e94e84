#pragma once
// The part of a picture that can show: the smallest box holding every texel that is not fully
// transparent, and whether every texel is fully opaque. Drawing only that box leaves the
// picture's look unchanged wherever a fully transparent texel leaves the target as it was.
#include "Image.h"

namespace eng {

struct VisibleBox {
    int x = 0, y = 0;  // texels, first row at the top
    int width = 0, height = 0;
    bool opaque = false;  // every texel has alpha 255 (the box is then the whole picture)
    bool empty() const { return width <= 0 || height <= 0; }

    static VisibleBox of(const Image& image);
    // The box with one texel around it, inside a picture of width x height: linear filtering
    // blends a texel into the half texel beyond it, so that much of a picture must be drawn
    // (and kept), and the texel past it is clear.
    VisibleBox withMargin(int pictureWidth, int pictureHeight) const;
};

}  // namespace eng
