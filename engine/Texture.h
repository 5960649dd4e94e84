#pragma once
// A picture loaded from the package. Its pixels are kept until a renderer has them, so a
// headless run knows every picture's size without drawing; a package picture then lets them go
// (the driver holds its own copy) and reads its file again only for another renderer.
#include <functional>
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
    // A package picture whose pixels come later: its size is known (the package's manifest
    // lists it), so a scene can be built with it at once; the pixels are supplied (decoded
    // ahead) or asked of source when the picture is first uploaded. A source that has none yet
    // (null: the file is still on its way) is asked again at the next draw, which shows nothing.
    using PixelSource = std::function<std::shared_ptr<const Image>()>;
    static std::shared_ptr<Texture> later(const std::string& path, const std::string& name,
                                          Size size, PixelSource source);
    // Gives a texture made by later() its pixels; no effect once it has had them.
    void supplyPixels(std::shared_ptr<const Image> image);
    bool waitsForPixels() const { return source_ != nullptr; }
    // Wraps pixels made by the engine (render textures, captures). They are kept for the
    // texture's life: there is no file to read them from again.
    static std::shared_ptr<Texture> fromImage(const Image& image, const std::string& name);

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    bool isPlaceholder() const { return placeholder_; }
    // The decoded pixels are still in memory (before the first upload, or for good when the
    // texture has no file of its own).
    bool holdsPixels() const { return pixels_ != nullptr; }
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
    // The handle holds only the visible box and a texel around it (a large picture with clear
    // borders on a renderer that draws visible boxes), so the whole picture is not on it.
    bool handleIsTrimmed() const { return trimmed_; }
    // Uploads the whole picture from now on (a draw that shows its clear borders too) and
    // returns the new handle.
    void* wholeHandle(Renderer& renderer);

  private:
    Texture() = default;
    struct Pixels;
    // The one place a texture gets its decoded pixels (a placeholder's for none).
    void takePixels(std::shared_ptr<const Image> image, bool quiet);
    // The pixels to upload: those held or still to come, else the file's read again.
    std::shared_ptr<const Image> pixelsForUpload();
    std::string name_;
    std::string path_;  // the package file; empty for pixels made by the engine
    Size size_;
    bool placeholder_ = false;
    VisibleBox box_;
    bool boxFound_ = false;
    std::unique_ptr<Pixels> pixels_;
    PixelSource source_;  // set while the pixels are still to come
    void* handle_ = nullptr;
    void* handleOwner_ = nullptr;
    // Expires with the renderer that made the handle: SDL frees a renderer's textures with it.
    std::weak_ptr<void> handleLife_;
    // The atlas the handle is a page of, and the picture's place there.
    std::weak_ptr<PictureAtlas> atlas_;
    PictureAtlas::Place place_;
    HandleArea area_;
    bool trimmed_ = false;
    bool keepWhole_ = false;  // a draw needed the clear borders: they stay on the handle
    void releaseHandle();
    void* makeOwnTexture(Renderer& renderer, const Image& image);
};

}  // namespace eng
