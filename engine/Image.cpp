/*
 * Holds pixels as one tightly packed RGBA buffer and moves them to and from files. Loading reads
 * the whole file, then picks a decoder that fills the image; saving encodes to PNG in memory
 * before the file is written. Sizes below zero become zero, and an empty image stands for failure.
 */
#include "Image.h"

#include <cerrno>
#include <cstring>

#include "AtomicFile.h"
#include "JpegDecoder.h"
#include "Log.h"
#include "PngDecoder.h"
#include "PngEncoder.h"
#include "RegularFile.h"

namespace eng {

// The buffer's size uses width_ and height_, so they must stay declared before rgba_. New pixels
// are transparent black.
Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {}

void Image::reshape(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
}

uint32_t Image::pixelRGBA(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Four bytes a pixel, row after row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92. The cast makes the product size_t rather than int.
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Red lands in the top byte and alpha in the lowest. The 0 returned outside the picture equals
    // a transparent black pixel.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint8_t Image::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return rgba_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
}

std::string Image::encodePng() const {
    if (width_ == 0 || height_ == 0) return std::string();
    return encodeRgbaPng(rgba_.data(), width_, height_);
}

bool Image::savePng(const std::string& path, Durability durability) const {
    if (width_ == 0 || height_ == 0 || path.empty()) {
        warn("cannot save an empty picture to %s", path.c_str());
        return false;
    }
    const std::string png = encodePng();
    if (png.empty()) {
        warn("cannot encode the picture for %s", path.c_str());
        return false;
    }
    if (!writeFileAtomically(path, png, durability)) {
        warn("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

Image Image::load(const std::string& path) {
    std::string bytes;
    if (readRegularFile(path, kMaxFileBytes, &bytes) != ReadResult::Ok) return Image();
    Image image;
    // The leading bytes choose the decoder, not the file's extension; path goes along as the name.
    if (looksLikePng(bytes))
        decodePng(bytes, path, &image);
    else if (looksLikeJpeg(bytes))
        decodeJpeg(bytes, path, &image);
    else
        warn("picture %s is neither PNG nor JPEG", path.c_str());
    return image;
}

}  // namespace eng
