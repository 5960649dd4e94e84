#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>

#include "AtomicFile.h"
#include "Log.h"
#include "RegularFile.h"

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

namespace {

// SDL's PNG writer reports no failed write of its stream, so it writes into memory, where a
// write cannot fail half way, and the file is written with every error checked.
struct MemoryOut {
    std::string bytes;
    size_t at = 0;
};

size_t memoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    const size_t n = size * count;
    if (out->at + n > out->bytes.size()) out->bytes.resize(out->at + n);
    std::memcpy(&out->bytes[out->at], data, n);
    out->at += n;
    return count;
}

Sint64 memorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* out = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? Sint64(out->at)
                                          : Sint64(out->bytes.size());
    if (base + offset < 0) return -1;
    out->at = size_t(base + offset);
    return Sint64(out->at);
}

Sint64 memorySize(SDL_RWops* rw) {
    return Sint64(static_cast<MemoryOut*>(rw->hidden.unknown.data1)->bytes.size());
}

size_t memoryRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int memoryClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::string Image::encodePng() const {
    if (width_ == 0 || height_ == 0) return std::string();
    // The surface merely borrows the pixels, which the encoder only reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = surface ? SDL_AllocRW() : nullptr;
    if (!rw) {
        if (surface) SDL_FreeSurface(surface);
        return std::string();
    }
    MemoryOut out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = memorySize;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) return std::string();
    return std::move(out.bytes);
}

bool Image::savePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0 || path.empty()) {
        warn("cannot save an empty picture to %s", path.c_str());
        return false;
    }
    const std::string png = encodePng();
    if (png.empty()) {
        warn("cannot encode the picture for %s: %s", path.c_str(), SDL_GetError());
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
