#pragma once
// JPEG decoding with libjpeg straight into the engine's RGBA pixels (the opaque backgrounds of
// the package), natively and in a web page alike.
#include <string>

#include "Image.h"

namespace eng {

// Whether the bytes start like a JPEG file.
inline bool looksLikeJpeg(const std::string& bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 &&
           static_cast<unsigned char>(bytes[2]) == 0xff;
}
// Decodes a baseline or progressive JPEG into 8-bit RGBA with alpha 255. False, with a log line
// naming the file and the cause, for a broken file or one larger than kMaxPixelSide on a side.
// A file cut short is shown as far as it decoded (the rest grey) with a line saying it is
// truncated, or refused when none of its pixels are in it; a damaged one is shown with a line.
bool decodeJpeg(const std::string& bytes, const std::string& name, Image* out);

}  // namespace eng
