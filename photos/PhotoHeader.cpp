/*
 * Reads only the leading bytes of a file and compares the header's fields with the expected ones,
 * so callers can sort files cheaply.
 */
#include "photos/PhotoHeader.h"

#include "engine/RegularFile.h"

bool readPhotoHeader(const std::string& folder, const std::string& name, eng::PngHeader* out) {
    std::string head;
    if (eng::readFileHead(folder + "/" + name, eng::kPngHeaderBytes, &head) != eng::ReadResult::Ok)
        return false;
    return eng::readPngHeader(head, out);
}

bool isPictureOfSize(const eng::PngHeader& header, int width, int height) {
    // The PNG colour type for truecolour with alpha.
    constexpr int kRgba = 6;
    return header.width == static_cast<uint32_t>(width) &&
           header.height == static_cast<uint32_t>(height) && header.bitDepth == 8 &&
           header.colourType == kRgba && header.interlace == 0;
}
