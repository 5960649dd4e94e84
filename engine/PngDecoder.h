#pragma once
// PNG decoding straight into the engine's RGBA pixels, with no picture in between: the package's
// pictures are PNG, and their decoding is on the way to the first frame.
#include <cstddef>
#include <string>

#include "Image.h"

namespace eng {

// Whether the bytes start like a PNG file.
bool looksLikePng(const std::string& bytes);
// Decodes a PNG of any colour type, depth and interlacing into 8-bit RGBA, samples as stored.
// False, with a log line naming the file and the cause, for a broken file or one larger than
// kMaxPixelSide on either side (a small file can describe a huge picture); a file cut short is
// said to be truncated.
bool decodePng(const std::string& bytes, const std::string& name, Image* out);
inline constexpr int kMaxPixelSide = 8192;

}  // namespace eng
