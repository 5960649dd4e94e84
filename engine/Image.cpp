#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AtomicFile.h"
#include "Log.h"

namespace eng {

Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {}

uint32_t Image::pixelRGBA(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint8_t Image::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return rgba_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
}

bool Image::savePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0 || path.empty()) {
        warn("cannot save an empty picture to %s", path.c_str());
        return false;
    }
    // IMG_SavePNG only reads the pixels, the surface merely borrows them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        warn("cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const std::string temp = temporaryPathFor(path);
    const bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        warn("cannot write %s: %s", temp.c_str(), SDL_GetError());
        std::remove(temp.c_str());
        return false;
    }
    if (!commitTemporaryFile(temp, path)) {
        warn("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

Image Image::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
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
