#pragma once
// Pixels in memory: RGBA, 8 bits a channel, first row at the top.
#include <cstdint>
#include <string>
#include <vector>

#include "AtomicFile.h"

namespace eng {

class Image {
  public:
    Image() = default;
    Image(int width, int height);
    // Makes the picture width x height, keeping its storage when it is large enough (the
    // pixels are then whatever was there).
    void reshape(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return rgba_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // The pixel at (x, y), y counted from the top: {r, g, b, a}.
    uint32_t pixelRGBA(int x, int y) const;
    uint8_t alphaAt(int x, int y) const;

    // The picture as the bytes of a PNG file with alpha; empty when it cannot be encoded.
    std::string encodePng() const;
    // PNG with alpha, written atomically (writeFileAtomically), so a failed write never
    // corrupts an earlier file. False, with a log line naming the cause, when any byte failed.
    bool savePng(const std::string& path, Durability durability = Durability::Disk) const;
    // Reads a PNG or JPEG from a regular file of at most kMaxFileBytes; empty image when the
    // file cannot be read (missing, not a regular file, too large, not a picture).
    static Image load(const std::string& path);
    static constexpr size_t kMaxFileBytes = 64u << 20;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
