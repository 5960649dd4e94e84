#include "Texture.h"

#include <SDL.h>

#include <algorithm>

#include "Image.h"
#include "Log.h"
#include "Renderer.h"

namespace eng {

// The picture's pixels stay in memory, so the texture can be made again for a new renderer.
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
}

std::shared_ptr<Texture> Texture::load(const std::string& path, const std::string& name,
                                       Size placeholderSize, bool quiet) {
    return fromDecoded(std::make_shared<const Image>(Image::load(path)), path, name,
                       placeholderSize, quiet);
}

std::shared_ptr<Texture> Texture::fromDecoded(std::shared_ptr<const Image> image,
                                              const std::string& path, const std::string& name,
                                              Size placeholderSize, bool quiet) {
    const bool placeholder = !image || image->width() == 0 || image->height() == 0;
    if (placeholder) {
        if (!quiet)
            warn("cannot load picture %s (%s): using a placeholder", name.c_str(), path.c_str());
        image = std::make_shared<const Image>(placeholderImage(placeholderSize));
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = name;
    texture->placeholder_ = placeholder;
    texture->pixels_ = std::make_unique<Pixels>();
    texture->pixels_->image = std::move(image);
    const Image& pixels = *texture->pixels_->image;
    texture->size_ = Size(float(pixels.width()), float(pixels.height()));
    texture->box_ = {0, 0, pixels.width(), pixels.height(), false};
    return texture;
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
    if (!sdlRenderer || !pixels_) return nullptr;

    const Image& image = *pixels_->image;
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
            return handle_;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(static_cast<SDL_Renderer*>(sdlRenderer), SDL_PIXELFORMAT_RGBA32,
                          SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!texture) {
        warn("cannot make texture %s: %s", name_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.pixels().data(), image.width() * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    handle_ = texture;
    handleOwner_ = sdlRenderer;
    handleLife_ = renderer.lifeToken();
    return handle_;
}

void* Texture::nativeHandle(void* renderer) {
    if (handle_ && handleOwner_ == renderer && !handleLife_.expired()) return handle_;
    return nullptr;
}

}  // namespace eng
