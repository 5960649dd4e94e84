#pragma once
// One texture per file name, shared by every sprite that shows it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PictureStore.h"
#include "Texture.h"

namespace eng {

class Renderer;

class TextureCache {
  public:
    TextureCache();
    // The cached texture of the package file, loaded on first request.
    std::shared_ptr<Texture> addImage(const std::string& fileName);
    // Drops the textures that nothing outside the cache holds any more. It looks only at the
    // pictures given up since the last purge, so it costs next to nothing when none was.
    void removeUnusedTextures();
    // Drops every texture that nothing outside the cache holds and no coming scene shows,
    // looking at all of them (after a scene change, when the scene left has let go of its).
    void removeTexturesNoSceneShows();
    // Empties the cache; pictures that nodes show stay alive with those nodes.
    void removeAllTextures();
    bool contains(const std::string& fileName) const;
    size_t size() const { return textures_.size(); }
    // How many pictures were read from files so far: a cached request reads none.
    size_t loads() const { return loads_; }
    // Starts decoding the first `count` pictures of the package (all by default) on a worker
    // thread, in the manifest's order, and keeps the decoded pixels until a texture takes them.
    // Until then (and after stopPrefetch) every picture is decoded when first asked for.
    void prefetchPackage(size_t count = SIZE_MAX);
    // Stops the worker and forgets the decoded pixels it kept.
    void stopPrefetch() {
        decodeComing_ = false;
        pictures_.clear();
    }
    const PictureStore& pictureStore() const { return pictures_; }
    // Tells whether a file of the package is still on its way (a web page streams its
    // package): a picture asked for meanwhile is made at its listed size and draws nothing
    // until its file is in. None (the default) means every file is there or missing for good.
    void setFileComing(std::function<bool(const std::string&)> coming) {
        fileComing_ = std::move(coming);
    }
    // Holds decoding ahead while on (see PictureStore::hold).
    void holdDecoding(bool on) { pictures_.hold(on); }

    // --- the coming pictures ----------------------------------------------------------------
    // The pictures that the running scene and the scenes that can follow it show when they
    // start (package names, in the order they will be needed). Textures of these are held
    // here, so no purge drops them; the holds and decoded pixels of pictures no longer named
    // are let go.
    void setComingPictures(const std::vector<std::string>& names);
    // From now on the worker decodes the coming pictures ahead (at once those named already).
    void decodeComingAhead();
    // Makes and uploads textures of coming pictures that the worker has decoded, one after
    // another until `seconds` have passed (at least one when any is waiting). Returns how many.
    size_t uploadAhead(Renderer& renderer, double seconds);
    // Coming pictures whose textures are held (uploaded ahead or asked for by a scene).
    size_t heldAhead() const { return held_.size(); }
    bool holdsAhead(const std::string& fileName) const { return held_.count(fileName) != 0; }

  private:
    struct Entry {
        std::shared_ptr<Texture> texture;  // the cache's own hold
        std::weak_ptr<Texture> handedOut;  // what holders share; expires with the last of them
    };
    // Names whose last outside holder let go since the last purge.
    struct ReleaseLog {
        std::vector<std::string> names;
        bool overflowed = false;  // too many to keep: the next purge looks at every entry
    };
    class ReleaseNotice;
    std::shared_ptr<Texture> handOut(const std::string& fileName, Entry& entry);

    // The one place a package picture becomes a texture: its decoded pixels, or a placeholder
    // of the manifest's size (reported once) when there are none.
    std::shared_ptr<Texture> makeTexture(const std::string& fileName, const std::string& path,
                                         std::shared_ptr<const Image> image);
    // Lets go of the decoded pixels of pictures that are not coming and queues the others.
    void decodeComing();

    PictureStore pictures_;
    std::map<std::string, Entry> textures_;
    std::vector<std::string> coming_;    // in the order they will be needed
    std::set<std::string> comingNames_;  // the same names, to look up
    std::map<std::string, std::shared_ptr<Texture>> held_;
    bool decodeComing_ = false;
    std::function<bool(const std::string&)> fileComing_;
    std::shared_ptr<ReleaseLog> released_;
    size_t loads_ = 0;
};

}  // namespace eng
