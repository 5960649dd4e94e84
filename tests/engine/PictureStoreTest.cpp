// Pictures decoded ahead of need: the same pixels as a decode on the spot, whoever got there
// first; files that cannot be read stay empty; a purge still drops textures; clearing forgets.
#include <chrono>
#include <filesystem>
#include <thread>

#include "EngineTest.h"
#include "engine/AtomicFile.h"
#include "engine/PictureStore.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using eng::Director;
using eng::PictureStore;
using enginetest::EngineTest;

namespace {

// Every picture of the test package, as full paths, then one that is missing.
std::vector<std::string> packagePaths() {
    std::vector<std::string> paths;
    for (const enginetest::Picture& p : enginetest::pictures())
        paths.push_back(Director::instance().fileUtils().fullPathForFilename(p.name));
    paths.push_back(Director::instance().fileUtils().fullPathForFilename("no_such.png"));
    return paths;
}

}  // namespace

class PictureStoreTest : public EngineTest {};

// Asked for at once (the caller decodes what the worker has not reached) and after the worker
// is done, every picture has the pixels of a plain decode.
TEST_F(PictureStoreTest, PicturesMatchAPlainDecodeWhoeverDecodedThem) {
    const std::vector<std::string> paths = packagePaths();
    for (bool waitForWorker : {false, true}) {
        SCOPED_TRACE(waitForWorker ? "after the worker" : "racing the worker");
        PictureStore store;
        store.prefetch(paths);
        if (waitForWorker) {
            for (int i = 0; i < 500 && store.decodedAhead() < paths.size(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(store.decodedAhead(), paths.size());
        }
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            const auto picture = store.picture(path);
            ASSERT_NE(picture, nullptr);
            const eng::Image plain = eng::Image::load(path);
            EXPECT_EQ(picture->width(), plain.width());
            EXPECT_EQ(picture->height(), plain.height());
            EXPECT_TRUE(picture->pixels() == plain.pixels());
            // Kept: asked again, the very same pixels come back.
            EXPECT_EQ(store.picture(path).get(), picture.get());
        }
        EXPECT_EQ(store.picture(paths.back())->width(), 0) << "a missing file stays empty";
    }
}

TEST_F(PictureStoreTest, UnusedStoreKeepsNothingAndClearForgets) {
    const std::string path = packagePaths().front();
    PictureStore store;
    EXPECT_NE(store.picture(path).get(), store.picture(path).get()) << "not in use: not kept";
    store.prefetch({path});
    const auto kept = store.picture(path);
    store.clear();
    EXPECT_FALSE(store.active());
    EXPECT_NE(store.picture(path).get(), kept.get());
    EXPECT_EQ(kept->width(), enginetest::pictures().front().width) << "handed out stays alive";
}

// Through the cache, with a manifest: once the worker is done the files could go, and every
// picture still comes with its pixels and size; a purge drops the textures, and taking a
// picture again needs no file either.
TEST_F(PictureStoreTest, CacheServesThePackageDecodedAheadAndStillPurges) {
    eng::FileUtils& files = Director::instance().fileUtils();
    const std::string dir = files.resourcesDir();
    std::string manifest = "{\"files\": [";
    for (const enginetest::Picture& p : enginetest::pictures()) {
        manifest += std::string(manifest.back() == '[' ? "" : ",") + "{\"name\": \"" + p.name +
                    "\", \"width\": " + std::to_string(p.width) +
                    ", \"height\": " + std::to_string(p.height) + "}";
    }
    manifest += "]}";
    ASSERT_TRUE(eng::writeFileAtomically(dir + "manifest.json", manifest));
    files.setResourcesDir(dir);
    ASSERT_EQ(files.manifestPictures().size(), enginetest::pictures().size());

    eng::TextureCache& cache = Director::instance().textureCache();
    cache.prefetchPackage();
    const size_t count = enginetest::pictures().size();
    for (int i = 0; i < 500 && cache.pictureStore().decodedAhead() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(cache.pictureStore().decodedAhead(), count);
    for (const enginetest::Picture& p : enginetest::pictures())
        std::filesystem::remove(dir + p.name);

    auto shown = eng::Sprite::create("button.png");
    for (const enginetest::Picture& p : enginetest::pictures()) {
        SCOPED_TRACE(p.name);
        auto t = cache.addImage(p.name);
        EXPECT_FALSE(t->isPlaceholder());
        EXPECT_EQ(t->size(), eng::Size(float(p.width), float(p.height)));
    }
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.contains("button.png"));
    EXPECT_FALSE(cache.contains("wide.png"));
    EXPECT_FALSE(cache.addImage("wide.png")->isPlaceholder());
    // A reset forgets the decoded pixels: without the files, placeholders now.
    Director::instance().reset();
    files.setResourcesDir(dir);
    EXPECT_TRUE(Director::instance().textureCache().addImage("wide.png")->isPlaceholder());
}
