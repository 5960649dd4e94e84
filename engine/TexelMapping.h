#pragma once
// Whether a quad shows its texture's texels one to one on whole pixels. Linear filtering then
// samples every texel at its centre and gives the texel itself, so nearest sampling draws the
// very same pixels for less work on a software rasteriser.
namespace eng {

struct QuadCorner {
    float x = 0.0f, y = 0.0f;  // output pixels
    float u = 0.0f, v = 0.0f;  // texture coordinates 0..1
};

// Corners bottom-left, bottom-right, top-right, top-left of a texture of width x height texels.
bool showsTexelsOneToOne(const QuadCorner corners[4], int textureWidth, int textureHeight);

}  // namespace eng
