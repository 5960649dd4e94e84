#pragma once
// PNG encoding fast enough for a capture inside one frame: each row filtered by its left
// neighbour (runs of one colour become runs of zeros) and deflated with run-length matches
// only, the picture cut into bands that are compressed side by side and joined into one valid
// stream.
#include <cstdint>
#include <string>

namespace eng {

// The bytes of a PNG file (8-bit RGBA) of width x height pixels, rows top down and
// tightly packed; empty when the size is not positive or any step of zlib failed.
std::string encodeRgbaPng(const uint8_t* rgba, int width, int height);

}  // namespace eng
