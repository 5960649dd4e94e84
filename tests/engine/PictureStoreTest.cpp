// Pictures decoded ahead of need: the same pixels as a decode on the spot, whoever got there
// first; files that cannot be read stay empty; a taken picture is not kept; a purge still drops
// textures; clearing and keeping only some forget the others.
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
            const auto picture = store.take(path);
            ASSERT_NE(picture, nullptr);
            const eng::Image plain = eng::Image::load(path);
            EXPECT_EQ(picture->width(), plain.width());
            EXPECT_EQ(picture->height(), plain.height());
            EXPECT_TRUE(picture->pixels() == plain.pixels());
            // Handed over: the store keeps no copy, a second take decodes the file again.
            EXPECT_FALSE(store.isReady(path));
            const auto again = store.take(path);
            EXPECT_NE(again.get(), picture.get());
            EXPECT_TRUE(again->pixels() == plain.pixels());
        }
        EXPECT_EQ(store.kept(), 0u);
        EXPECT_EQ(store.take(paths.back())->width(), 0) << "a missing file stays empty";
    }
}

TEST_F(PictureStoreTest, UnusedStoreKeepsNothingAndClearForgets) {
    const std::string path = packagePaths().front();
    PictureStore store;
    EXPECT_NE(store.take(path).get(), store.take(path).get()) << "not in use: not kept";
    store.prefetch({path});
    for (int i = 0; i < 500 && !store.isReady(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(store.isReady(path));
    store.clear();
    EXPECT_FALSE(store.active());
    EXPECT_FALSE(store.isReady(path));
    EXPECT_EQ(store.kept(), 0u);
}

// A held store decodes nothing ahead, yet a take still gets its picture; once let go the worker
// goes on with the queue, and clearing a held store does not hang.
TEST_F(PictureStoreTest, AHeldStoreDecodesNothingAheadUntilLetGo) {
    const std::vector<std::string> all = packagePaths();
    const std::vector<std::string> paths(all.begin(), all.end() - 1);
    PictureStore store;
    store.hold(true);
    store.prefetch(paths);
    // Nothing happening cannot be waited for: a held worker shows no sign of being parked, so
    // the check gives it well over the time an unheld one takes to decode these small pictures.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(store.decodedAhead(), 0u);
    EXPECT_TRUE(store.take(paths[0])->pixels() == eng::Image::load(paths[0]).pixels());
    store.hold(false);
    for (int i = 0; i < 500 && store.decodedAhead() < paths.size() - 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(store.decodedAhead(), paths.size() - 1) << "all but the one taken";

    PictureStore stillHeld;
    stillHeld.hold(true);
    stillHeld.prefetch(paths);
    stillHeld.clear();
    EXPECT_EQ(stillHeld.decodedAhead(), 0u);
}

// Only the pictures still wanted stay decoded; one wanted again is queued again.
TEST_F(PictureStoreTest, KeepingOnlySomeForgetsTheOthers) {
    const std::vector<std::string> all = packagePaths();
    const std::vector<std::string> paths(all.begin(), all.end() - 1);  // the files that exist
    PictureStore store;
    store.prefetch(paths);
    for (int i = 0; i < 500 && store.decodedAhead() < paths.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(store.kept(), paths.size());
    store.keepOnly({paths[0], paths[2]});
    EXPECT_EQ(store.kept(), 2u);
    EXPECT_TRUE(store.isReady(paths[0]));
    EXPECT_FALSE(store.isReady(paths[1]));
    EXPECT_TRUE(store.isReady(paths[2]));
    store.prefetch({paths[1]});
    for (int i = 0; i < 500 && !store.isReady(paths[1]); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(store.isReady(paths[1]));
    EXPECT_TRUE(store.take(paths[1])->pixels() == eng::Image::load(paths[1]).pixels());
}

// Through the cache, with a manifest: once the worker is done the files could go, and every
// picture still comes with its pixels and size; a purge drops the textures, and a picture asked
// for again is read from its file again (its pixels went with the texture): a placeholder now.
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
    EXPECT_EQ(cache.pictureStore().kept(), 0u) << "the textures took every picture";
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.contains("button.png"));
    EXPECT_FALSE(cache.contains("wide.png"));
    EXPECT_FALSE(cache.addImage("button.png")->isPlaceholder());
    EXPECT_TRUE(cache.addImage("wide.png")->isPlaceholder());
}
