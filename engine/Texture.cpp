#include "Texture.h"

#include <SDL.h>

#include <algorithm>

#include "Image.h"
#include "Log.h"
#include "Renderer.h"

namespace eng {

// The decoded picture until a renderer has it.
struct Texture::Pixels {
    std::shared_ptr<const Image> image;
};

namespace {

Image placeholderImage(Size size = Size(2, 2)) {
    Image image(std::max(1, int(size.width)), std::max(1, int(size.height)));
    for (size_t i = 0; i < image.pixels().size(); i += 4) {
        image.pixels()[i] = 255;
        image.pixels()[i + 1] = 0;
        image.pixels()[i + 2] = 255;
        image.pixels()[i + 3] = 255;
    }
    return image;
}

}  // namespace

Texture::~Texture() {
    releaseHandle();
}

void Texture::releaseHandle() {
    // SDL frees a renderer's textures with the renderer, and all of them at SDL_Quit; an atlas
    // goes with its renderer.
    if (place_.page) {
        if (auto atlas = atlas_.lock()) atlas->remove(place_);
    } else if (handle_ && !handleLife_.expired() && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(handle_));
    }
    handle_ = nullptr;
    handleOwner_ = nullptr;
    handleLife_.reset();
    atlas_.reset();
    place_ = PictureAtlas::Place();
    area_ = HandleArea();
    trimmed_ = false;
}

std::shared_ptr<Texture> Texture::load(const std::string& path, const std::string& name,
                                       Size placeholderSize, bool quiet) {
    return fromDecoded(std::make_shared<const Image>(Image::load(path)), path, name,
                       placeholderSize, quiet);
}

std::shared_ptr<Texture> Texture::fromDecoded(std::shared_ptr<const Image> image,
                                              const std::string& path, const std::string& name,
                                              Size placeholderSize, bool quiet) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = name;
    texture->path_ = path;
    texture->size_ = placeholderSize;
    texture->takePixels(std::move(image), quiet);
    return texture;
}

std::shared_ptr<Texture> Texture::later(const std::string& path, const std::string& name, Size size,
                                        PixelSource source) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = name;
    texture->path_ = path;
    texture->size_ = size;
    texture->source_ = std::move(source);
    return texture;
}

void Texture::supplyPixels(std::shared_ptr<const Image> image) {
    if (!source_) return;
    source_ = nullptr;
    const Size listed = size_;
    takePixels(std::move(image), false);
    // The manifest gave the size the scene was built with: a picture that does not match it
    // keeps that size (stretched) rather than change under the nodes that show it.
    if (!(size_ == listed)) {
        warn("picture %s is %gx%g, listed as %gx%g", name_.c_str(), size_.width, size_.height,
             listed.width, listed.height);
        size_ = listed;
    }
}

void Texture::takePixels(std::shared_ptr<const Image> image, bool quiet) {
    const bool placeholder = !image || image->width() == 0 || image->height() == 0;
    if (placeholder) {
        if (!quiet)
            warn("cannot load picture %s (%s): using a placeholder", name_.c_str(), path_.c_str());
        image = std::make_shared<const Image>(placeholderImage(size_));
        // Only a picture read from its file can be read again; a placeholder keeps its pixels.
        path_.clear();
    }
    placeholder_ = placeholder;
    pixels_ = std::make_unique<Pixels>();
    pixels_->image = std::move(image);
    size_ = Size(float(pixels_->image->width()), float(pixels_->image->height()));
    // The whole picture, not known to be opaque, until its upload finds its box.
    if (!boxFound_) box_ = {0, 0, pixels_->image->width(), pixels_->image->height(), false};
}

std::shared_ptr<Texture> Texture::fromImage(const Image& image, const std::string& name) {
    std::shared_ptr<Texture> texture =
        fromDecoded(std::make_shared<const Image>(image), std::string(), name, Size(2, 2), true);
    return texture;
}

void* Texture::nativeHandle(Renderer& renderer) {
    void* sdlRenderer = renderer.sdlRenderer();
    if (handle_ && handleOwner_ == sdlRenderer && !handleLife_.expired()) return handle_;
    releaseHandle();
    if (!sdlRenderer) return nullptr;
    const std::shared_ptr<const Image> pixels = pixelsForUpload();
    if (!pixels) return nullptr;

    const Image& image = *pixels;
    if (!boxFound_) {
        box_ = VisibleBox::of(image);
        boxFound_ = true;
    }
    // Small pictures share atlas pages, so that runs of them draw in one call.
    if (std::shared_ptr<PictureAtlas> atlas = renderer.atlas()) {
        const PictureAtlas::Place place = atlas->add(image);
        if (place.page) {
            const float side = float(PictureAtlas::kPageSide);
            atlas_ = atlas;
            place_ = place;
            area_ = {float(place.x) / side, float(place.y) / side, float(image.width()) / side,
                     float(image.height()) / side};
            handle_ = place.page;
            handleOwner_ = sdlRenderer;
            handleLife_ = renderer.lifeToken();
            // The page holds the picture now: a second copy here would double its memory.
            if (!path_.empty()) pixels_.reset();
            return handle_;
        }
    }
    return makeOwnTexture(renderer, image);
}

void* Texture::makeOwnTexture(Renderer& renderer, const Image& image) {
    void* sdlRenderer = renderer.sdlRenderer();
    // A package picture that only ever shows its visible box keeps just that box (and the
    // texel around it that filtering reads) on the driver: the clear borders of the large
    // pictures are a good part of their memory. Its file can give the rest if a draw needs it.
    int x = 0, y = 0, w = image.width(), h = image.height();
    if (renderer.trimsPictures() && !keepWhole_ && !path_.empty() && !box_.empty()) {
        const VisibleBox kept = box_.withMargin(image.width(), image.height());
        x = kept.x;
        y = kept.y;
        w = kept.width;
        h = kept.height;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(static_cast<SDL_Renderer*>(sdlRenderer), SDL_PIXELFORMAT_RGBA32,
                          SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        warn("cannot make texture %s: %s", name_.c_str(), SDL_GetError());
        return nullptr;
    }
    const uint8_t* first = image.pixels().data() + (size_t(y) * image.width() + x) * 4;
    if (SDL_UpdateTexture(texture, nullptr, first, image.width() * 4) != 0) {
        warn("cannot upload texture %s: %s", name_.c_str(), SDL_GetError());
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    trimmed_ = w != image.width() || h != image.height();
    // Picture coordinates map onto the kept part: its first texel is at 0, its last at 1.
    area_ = {-float(x) / float(w), -float(y) / float(h), float(image.width()) / float(w),
             float(image.height()) / float(h)};
    handle_ = texture;
    handleOwner_ = sdlRenderer;
    handleLife_ = renderer.lifeToken();
    // The driver keeps its own copy: a second one here would double the picture's memory.
    if (!path_.empty()) pixels_.reset();
    return handle_;
}

void* Texture::wholeHandle(Renderer& renderer) {
    if (!trimmed_) return nativeHandle(renderer);
    keepWhole_ = true;
    releaseHandle();
    return nativeHandle(renderer);
}

std::shared_ptr<const Image> Texture::pixelsForUpload() {
    if (source_) {
        std::shared_ptr<const Image> image = source_();
        if (!image) return nullptr;
        supplyPixels(std::move(image));
    }
    if (pixels_) return pixels_->image;
    if (path_.empty()) return nullptr;
    // Another renderer wants the picture: its file again, or the placeholder's magenta when the
    // file is gone or changed its size since.
    auto image = std::make_shared<const Image>(Image::load(path_));
    if (image->width() == int(size_.width) && image->height() == int(size_.height)) return image;
    warn("cannot read picture %s again (%s): using a placeholder", name_.c_str(), path_.c_str());
    return std::make_shared<const Image>(placeholderImage(size_));
}

void* Texture::nativeHandle(void* renderer) {
    if (handle_ && handleOwner_ == renderer && !handleLife_.expired()) return handle_;
    return nullptr;
}

}  // namespace eng
