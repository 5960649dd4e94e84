#pragma once
// A picture loaded from the package. Its pixels are kept until a renderer needs them, so a
// headless run knows every picture's size without drawing.
#include <memory>
#include <string>

#include "Geometry.h"
#include "PictureAtlas.h"
#include "VisibleBox.h"

namespace eng {

class Image;
class Renderer;

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads a PNG or JPEG; a missing or broken file gives a magenta placeholder of
    // placeholderSize (at least 1 x 1), with a log line unless quiet.
    static std::shared_ptr<Texture> load(const std::string& path, const std::string& name,
                                         Size placeholderSize = Size(2, 2), bool quiet = false);
    // The same for a picture decoded already from path (shared with the store that decoded
    // it); an empty one gives the placeholder.
    static std::shared_ptr<Texture> fromDecoded(std::shared_ptr<const Image> image,
                                                const std::string& path, const std::string& name,
                                                Size placeholderSize = Size(2, 2),
                                                bool quiet = false);
    // Wraps pixels made by the engine (render textures, captures).
    static std::shared_ptr<Texture> fromImage(const Image& image, const std::string& name);

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    bool isPlaceholder() const { return placeholder_; }
    // The part of the picture that can show, found when its pixels are uploaded (the whole
    // picture, not known to be opaque, until then). The pixels never change after that.
    const VisibleBox& visibleBox() const { return box_; }

    // Backend handle (an SDL texture) for that renderer, created on first use and made again
    // when the renderer changes.
    void* nativeHandle(Renderer& renderer);
    // The handle already made for that SDL renderer (SDL_Renderer*), or null.
    void* nativeHandle(void* renderer);
    // Where the picture lies on its handle, in the handle's texture coordinates 0..1: all of it,
    // unless the picture shares an atlas page with others.
    struct HandleArea {
        float u = 0.0f, v = 0.0f, width = 1.0f, height = 1.0f;
    };
    HandleArea handleArea() const { return area_; }

  private:
    Texture() = default;
    struct Pixels;
    std::string name_;
    Size size_;
    bool placeholder_ = false;
    VisibleBox box_;
    bool boxFound_ = false;
    std::unique_ptr<Pixels> pixels_;
    void* handle_ = nullptr;
    void* handleOwner_ = nullptr;
    // Expires with the renderer that made the handle: SDL frees a renderer's textures with it.
    std::weak_ptr<void> handleLife_;
    // The atlas the handle is a page of, and the picture's place there.
    std::weak_ptr<PictureAtlas> atlas_;
    PictureAtlas::Place place_;
    HandleArea area_;
    void releaseHandle();
};

}  // namespace eng
