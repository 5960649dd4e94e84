#pragma once
// Which pixels of a frame can differ from the frame before. A window keeps its last frame (in a
// picture of its own, or on a canvas that keeps its pixels) and redraws only those pixels: a
// scene where little moves costs little fill.
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

// Whole pixels [x0, x1) x [y0, y1), rows top down.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelBox united(const PixelBox& o) const;
    PixelBox clipped(const PixelBox& o) const;
    bool operator==(const PixelBox& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
};

// The box of whole pixels around four points (x, y pairs), with a pixel of margin: a quad's
// edge and its filtering may touch the pixel it ends in.
PixelBox boxAround(const float points[4][2]);

// One draw into the frame as far as its look goes. Two draws look the same when they show the
// same texture from the same living owner, the same way, in the same place.
struct FrameDraw {
    const void* texture = nullptr;   // null for a filled rectangle
    std::weak_ptr<const void> keep;  // what owns the texture; once gone, the texture is another
    const void* owner = nullptr;     // keep's object when drawn
    float values[16] = {};           // corners, part of the texture, opacity or colour
    int flags = 0;                   // blend, flips and the like
    PixelBox bounds;                 // the pixels the draw may change
    bool looksLike(const FrameDraw& o) const;
};

// Boxes covering every pixel where the frame drawn as now can differ from the frame drawn as
// before (textures whose content changed aside): where a draw was added, removed, changed or
// moved in the order.
std::vector<PixelBox> changedBoxes(const std::vector<FrameDraw>& before,
                                   const std::vector<FrameDraw>& now);

// Merges the boxes into at most maxBoxes that cover them all and do not overlap: each redrawn
// box is drawn over once.
void mergeBoxes(std::vector<PixelBox>& boxes, size_t maxBoxes);

// Where the texels of a texture change on a frame drawn with a quad of it. The quad's corners
// are pixels (bottom-left, bottom-right, top-right, top-left); part is the part of the texture
// it shows (0..1, rows top down), mirrored as flipX and flipY say; texels are the changed ones
// of a texture of width x height.
PixelBox quadPixelsOfTexels(const float corners[4][2], const float part[4], bool flipX, bool flipY,
                            int width, int height, const PixelBox& texels);

}  // namespace eng
