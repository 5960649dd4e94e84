#pragma once
// Pixels in memory: RGBA, 8 bits a channel, first row at the top.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image {
public:
    Image() = default;
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return rgba_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // The pixel at (x, y), y counted from the top: {r, g, b, a}.
    uint32_t pixelRGBA(int x, int y) const;
    uint8_t alphaAt(int x, int y) const;

    // PNG with alpha, written to a temporary file beside path and renamed over it, so a
    // failed write never corrupts an earlier file. Returns false when the write failed.
    bool savePng(const std::string& path) const;
    // Reads a PNG or JPEG; empty image when the file cannot be read.
    static Image load(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
