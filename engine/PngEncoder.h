#pragma once
// PNG encoding fast enough for a capture inside one frame: zlib's fastest level, the picture
// cut into bands that are compressed side by side and joined into one valid stream, written
// straight into the file's chunks.
#include <cstdint>
#include <string>

namespace eng {

// The bytes of a PNG file (8-bit RGBA, no filter) of width x height pixels, rows top down and
// tightly packed; empty when the size is not positive or any step of zlib failed.
std::string encodeRgbaPng(const uint8_t* rgba, int width, int height);

}  // namespace eng
