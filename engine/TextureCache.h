#pragma once
// One texture per file name, shared by every sprite that shows it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PictureStore.h"
#include "Texture.h"

namespace eng {

class TextureCache {
  public:
    TextureCache();
    // The cached texture of the package file, loaded on first request.
    std::shared_ptr<Texture> addImage(const std::string& fileName);
    // Drops the textures that nothing outside the cache holds any more. It looks only at the
    // pictures given up since the last purge, so it costs next to nothing when none was.
    void removeUnusedTextures();
    // Empties the cache; pictures that nodes show stay alive with those nodes.
    void removeAllTextures();
    bool contains(const std::string& fileName) const;
    size_t size() const { return textures_.size(); }
    // How many pictures were read from files so far: a cached request reads none.
    size_t loads() const { return loads_; }
    // Starts decoding the first `count` pictures of the package (all by default) on a worker
    // thread, in the manifest's order, and keeps the decoded pixels: a scene build or a first
    // show then only uploads them. A purge still drops the textures and their GPU copies.
    // Until then (and after stopPrefetch) every picture is decoded when first asked for.
    void prefetchPackage(size_t count = SIZE_MAX);
    // Stops the worker and forgets the decoded pixels it kept.
    void stopPrefetch() { pictures_.clear(); }
    const PictureStore& pictureStore() const { return pictures_; }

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

    PictureStore pictures_;
    std::map<std::string, Entry> textures_;
    std::shared_ptr<ReleaseLog> released_;
    size_t loads_ = 0;
};

}  // namespace eng
