#include "TextureCache.h"

#include "Director.h"

namespace eng {

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second;
    // A missing picture gives a placeholder; it is cached too, so it is reported once.
    ++loads_;
    auto tex =
        Texture::load(Director::instance().fileUtils().fullPathForFilename(fileName), fileName);
    if (tex) textures_.emplace(fileName, tex);
    return tex;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.use_count() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

bool TextureCache::contains(const std::string& fileName) const {
    return textures_.count(fileName) != 0;
}

}  // namespace eng
