#pragma once
// A picture made smaller on the CPU, for the album's small copies of its photos.
#include "Image.h"

namespace eng {

// The source scaled to width x height with a box filter: each new pixel is the mean of the
// source area it covers (edge pixels by the part of them it covers), colours weighted by their
// alpha so transparent pixels do not darken the edges. An empty picture for an empty source
// or size.
Image boxScaled(const Image& source, int width, int height);

}  // namespace eng
