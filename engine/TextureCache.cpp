#include "TextureCache.h"

#include "Director.h"

namespace eng {

namespace {

// Past this many releases between two purges the log stops growing: a scene that never purges
// must not pile up names.
constexpr size_t kMaxLoggedReleases = 1024;

}  // namespace

// Runs when the last outside holder of a picture lets go: logs the name for the next purge and
// gives up its hold on the texture (the cache's entry may still hold it).
class TextureCache::ReleaseNotice {
  public:
    ReleaseNotice(std::shared_ptr<Texture> texture, std::weak_ptr<ReleaseLog> log, std::string name)
        : texture_(std::move(texture)), log_(std::move(log)), name_(std::move(name)) {}
    void operator()(Texture*) {
        if (auto log = log_.lock()) {
            if (log->names.size() < kMaxLoggedReleases)
                log->names.push_back(std::move(name_));
            else
                log->overflowed = true;
        }
        texture_.reset();
    }

  private:
    std::shared_ptr<Texture> texture_;
    std::weak_ptr<ReleaseLog> log_;
    std::string name_;
};

TextureCache::TextureCache() : released_(std::make_shared<ReleaseLog>()) {}

std::shared_ptr<Texture> TextureCache::handOut(const std::string& fileName, Entry& entry) {
    // Every holder shares this one pointer, so its end tells that the picture is unused.
    std::shared_ptr<Texture> shared(entry.texture.get(),
                                    ReleaseNotice(entry.texture, released_, fileName));
    entry.handedOut = shared;
    return shared;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) {
        if (auto held = it->second.handedOut.lock()) return held;
        return handOut(fileName, it->second);
    }
    // A missing picture gives a placeholder of the size the package's manifest gives it, so its
    // touch area stays. It is reported once a run, also when a purge drops the placeholder and
    // a scene asks again (and not at all when the whole package is missing, said once already).
    ++loads_;
    FileUtils& files = Director::instance().fileUtils();
    const Size listed = files.manifestSize(fileName);
    const std::string path = files.fullPathForFilename(fileName);
    auto tex = Texture::fromDecoded(pictures_.picture(path), path, fileName,
                                    listed.width > 0 ? listed : Size(2, 2), true);
    if (!tex) return nullptr;
    if (tex->isPlaceholder() && files.firstReportOfMissing("picture", fileName))
        warn("cannot load picture %s (%s): using a placeholder", fileName.c_str(), path.c_str());
    Entry& entry = textures_[fileName];
    entry.texture = std::move(tex);
    return handOut(fileName, entry);
}

void TextureCache::prefetchPackage(size_t count) {
    const FileUtils& files = Director::instance().fileUtils();
    std::vector<std::string> paths;
    for (const std::string& name : files.manifestPictures()) {
        if (paths.size() == count) break;
        const std::string path = files.fullPathForFilename(name);
        if (!path.empty()) paths.push_back(path);
    }
    pictures_.prefetch(paths);
}

void TextureCache::removeUnusedTextures() {
    ReleaseLog& log = *released_;
    if (log.overflowed) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.handedOut.expired())
                it = textures_.erase(it);
            else
                ++it;
        }
    } else {
        // A logged picture may have been taken again since: only an unheld one goes.
        for (const std::string& name : log.names) {
            auto it = textures_.find(name);
            if (it != textures_.end() && it->second.handedOut.expired()) textures_.erase(it);
        }
    }
    log.names.clear();
    log.overflowed = false;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    released_->names.clear();
    released_->overflowed = false;
}

bool TextureCache::contains(const std::string& fileName) const {
    return textures_.count(fileName) != 0;
}

}  // namespace eng
