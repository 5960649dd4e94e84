#pragma once
// One texture per file name, shared by every sprite that shows it.
#include <map>
#include <memory>
#include <string>

#include "Texture.h"

namespace eng {

class TextureCache {
  public:
    // The cached texture of the package file, loaded on first request.
    std::shared_ptr<Texture> addImage(const std::string& fileName);
    // Drops the textures that no node holds any more.
    void removeUnusedTextures();
    // Empties the cache; pictures that nodes show stay alive with those nodes.
    void removeAllTextures();
    bool contains(const std::string& fileName) const;
    size_t size() const { return textures_.size(); }
    // How many pictures were read from files so far: a cached request reads none.
    size_t loads() const { return loads_; }

  private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    size_t loads_ = 0;
};

}  // namespace eng
