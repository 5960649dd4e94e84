#include "TextureCache.h"

#include "Director.h"

namespace eng {

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second;
    // A missing picture gives a placeholder of the size the package's manifest gives it, so its
    // touch area stays; it is cached too, so it is reported once (and not at all when the
    // whole package is missing, which was said once already).
    ++loads_;
    const FileUtils& files = Director::instance().fileUtils();
    const Size listed = files.manifestSize(fileName);
    auto tex = Texture::load(files.fullPathForFilename(fileName), fileName,
                             listed.width > 0 ? listed : Size(2, 2), files.resourcesMissing());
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
