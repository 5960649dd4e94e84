#pragma once
// PNG decoding straight into the engine's RGBA pixels, with no picture in between: the package's
// pictures are PNG, and their decoding is on the way to the first frame.
#include <cstddef>
#include <cstdint>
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

// What a PNG's header chunk (IHDR, always the first) says of its picture.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 6: RGBA, as the engine's encoder writes
    int interlace = 0;   // 0: none
};
// The signature and the whole header chunk: all readPngHeader needs of a file.
inline constexpr size_t kPngHeaderBytes = 33;
// Reads the header from a file's first bytes without decoding anything, so the size of a
// picture is known before its pixels are. False unless the bytes start with the signature and
// a whole header chunk whose CRC is right.
bool readPngHeader(const std::string& bytes, PngHeader* out);

}  // namespace eng
