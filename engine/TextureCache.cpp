#include "TextureCache.h"

#include <chrono>

#include "Director.h"
#include "Renderer.h"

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
    // A coming picture made before (ahead, or by a scene before a purge) is not made again.
    if (auto held = held_.find(fileName); held != held_.end()) {
        Entry& entry = textures_[fileName];
        entry.texture = held->second;
        return handOut(fileName, entry);
    }
    ++loads_;
    const FileUtils& files = Director::instance().fileUtils();
    const std::string path = files.fullPathForFilename(fileName);
    const Size listed = files.manifestSize(fileName);
    std::shared_ptr<Texture> tex;
    if (fileComing_ && listed.width > 0 && !path.empty() && fileComing_(fileName)) {
        tex = Texture::later(path, fileName, listed,
                             [this, path, fileName]() -> std::shared_ptr<const Image> {
                                 if (fileComing_ && fileComing_(fileName)) return nullptr;
                                 return pictures_.take(path);
                             });
    } else if (decodeComing_ && listed.width > 0 && !path.empty() && !pictures_.isReady(path)) {
        // The scene is built at once with the listed size; the worker's pixels (or the file's,
        // if the picture is drawn first) come later.
        tex = Texture::later(path, fileName, listed, [this, path] { return pictures_.take(path); });
    } else {
        tex = makeTexture(fileName, path, pictures_.take(path));
    }
    if (!tex) return nullptr;
    Entry& entry = textures_[fileName];
    entry.texture = std::move(tex);
    if (comingNames_.count(fileName)) held_[fileName] = entry.texture;
    return handOut(fileName, entry);
}

std::shared_ptr<Texture> TextureCache::makeTexture(const std::string& fileName,
                                                   const std::string& path,
                                                   std::shared_ptr<const Image> image) {
    // A missing picture gives a placeholder of the size the package's manifest gives it, so its
    // touch area stays. It is reported once a run, also when a purge drops the placeholder and
    // a scene asks again (and not at all when the whole package is missing, said once already).
    FileUtils& files = Director::instance().fileUtils();
    const Size listed = files.manifestSize(fileName);
    auto tex = Texture::fromDecoded(std::move(image), path, fileName,
                                    listed.width > 0 ? listed : Size(2, 2), true);
    if (tex && tex->isPlaceholder() && files.firstReportOfMissing("picture", fileName))
        warn("cannot load picture %s (%s): using a placeholder", fileName.c_str(), path.c_str());
    return tex;
}

void TextureCache::setComingPictures(const std::vector<std::string>& names) {
    coming_.clear();
    comingNames_.clear();
    for (const std::string& name : names)
        if (comingNames_.insert(name).second) coming_.push_back(name);
    for (auto it = held_.begin(); it != held_.end();) {
        if (comingNames_.count(it->first))
            ++it;
        else
            it = held_.erase(it);
    }
    // What a scene made already is held from now on.
    for (const std::string& name : coming_) {
        auto entry = textures_.find(name);
        if (entry != textures_.end() && !held_.count(name)) held_[name] = entry->second.texture;
    }
    if (decodeComing_) decodeComing();
}

void TextureCache::decodeComingAhead() {
    decodeComing_ = true;
    decodeComing();
}

void TextureCache::decodeComing() {
    const FileUtils& files = Director::instance().fileUtils();
    std::set<std::string> keep;
    std::vector<std::string> wanted;
    for (const std::string& name : coming_) {
        const std::string path = files.fullPathForFilename(name);
        if (path.empty()) continue;
        keep.insert(path);
        auto held = held_.find(name);
        if (held == held_.end() || held->second->waitsForPixels()) wanted.push_back(path);
    }
    // Pixels no coming scene shows are let go before the next ones are decoded.
    pictures_.keepOnly(keep);
    pictures_.prefetch(wanted);
}

size_t TextureCache::uploadAhead(Renderer& renderer, double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    void* const target = renderer.sdlRenderer();
    if (!target) return 0;
    const FileUtils& files = Director::instance().fileUtils();
    size_t made = 0;
    for (const std::string& name : coming_) {
        std::shared_ptr<Texture> texture;
        if (auto held = held_.find(name); held != held_.end()) {
            // Made by a scene and not drawn yet (an animation's later frames, a hidden sprite).
            if (held->second->nativeHandle(target)) continue;
            texture = held->second;
            if (texture->waitsForPixels()) {
                const std::string path = files.fullPathForFilename(name);
                if (!pictures_.isReady(path)) continue;
                texture->supplyPixels(pictures_.take(path));
            }
        } else {
            const std::string path = files.fullPathForFilename(name);
            if (path.empty() || !pictures_.isReady(path)) continue;
            texture = makeTexture(name, path, pictures_.take(path));
            if (!texture) continue;
            held_[name] = texture;
        }
        texture->nativeHandle(renderer);
        ++made;
        if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
    }
    return made;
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
        removeTexturesNoSceneShows();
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

void TextureCache::removeTexturesNoSceneShows() {
    // The coming pictures are held apart from the entries, so dropping an entry keeps them.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.handedOut.expired())
            it = textures_.erase(it);
        else
            ++it;
    }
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
