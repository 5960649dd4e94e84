#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>

#include "AtomicFile.h"
#include "Log.h"
#include "PngEncoder.h"
#include "RegularFile.h"

namespace eng {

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
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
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

bool Image::savePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0 || path.empty()) {
        warn("cannot save an empty picture to %s", path.c_str());
        return false;
    }
    const std::string png = encodePng();
    if (png.empty()) {
        warn("cannot encode the picture for %s", path.c_str());
        return false;
    }
    if (!writeFileAtomically(path, png)) {
        warn("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

Image Image::load(const std::string& path) {
    std::string bytes;
    if (readRegularFile(path, kMaxFileBytes, &bytes) != ReadResult::Ok) return Image();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return Image();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Image();
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            &image.rgba_[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace eng
