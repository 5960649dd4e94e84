// Pictures of the coming scenes go to the driver before a scene shows them, a few per frame:
// a scene then finds them made and uploaded, the decoded pixels are gone from memory, and what
// is drawn is the picture all the same, on this renderer and on another one.
#include <chrono>
#include <filesystem>
#include <thread>

#include "RenderTest.h"
#include "engine/AtomicFile.h"

namespace {

using rendertest::Backend;
using rendertest::colorNear;
using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::pixelAt;

// A package of two pictures and its manifest, made the package for the test; the real one is
// put back after it.
class UploadAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        // A folder per test: ctest runs them side by side.
        dir_ =
            rendertest::freshDir(std::string("upload-ahead-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "/";
        ASSERT_TRUE(rendertest::solidImage(64, 32, kRed).savePng(dir_ + "red.png"));
        ASSERT_TRUE(rendertest::solidImage(32, 32, kBlue).savePng(dir_ + "blue.png"));
        ASSERT_TRUE(eng::writeFileAtomically(
            dir_ + "manifest.json",
            "{\"files\": [{\"name\": \"red.png\", \"width\": 64, \"height\": 32},"
            " {\"name\": \"blue.png\", \"width\": 32, \"height\": 32}]}"));
        director.fileUtils().setResourcesDir(dir_);
    }
    void TearDown() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.fileUtils().setResourcesDir(FANGCOIF_RESOURCES_DIR);
    }
    static eng::TextureCache& cache() { return eng::Director::instance().textureCache(); }
    // Waits for the worker to have decoded n pictures that nobody took yet.
    static bool waitForKept(size_t n) {
        for (int i = 0; i < 500 && cache().pictureStore().kept() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return cache().pictureStore().kept() == n;
    }
    // The colour at the middle of a sprite drawn at the middle of the frame.
    static eng::Color4B drawn(eng::Renderer& renderer, eng::Sprite& sprite) {
        sprite.setPosition(512, 384);
        renderer.beginFrame(kBlack);
        sprite.visit(renderer, eng::Affine::identity(), 1.0f);
        return pixelAt(renderer.readFrame(), 512, 384);
    }
    std::string dir_;
};

TEST_F(UploadAhead, ComingPicturesAreUploadedWithinTheBudgetAndKeepNoPixels) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    cache().setComingPictures({"red.png", "blue.png"});
    cache().decodeComingAhead();
    ASSERT_TRUE(waitForKept(2));

    EXPECT_EQ(cache().uploadAhead(renderer, 0.0), 1u) << "one, then the spent budget stops it";
    EXPECT_EQ(cache().uploadAhead(renderer, 10.0), 1u);
    EXPECT_EQ(cache().uploadAhead(renderer, 10.0), 0u) << "nothing left to upload";
    EXPECT_EQ(cache().pictureStore().kept(), 0u) << "the textures took the decoded pixels";
    EXPECT_EQ(cache().heldAhead(), 2u);

    const size_t loads = cache().loads();
    auto red = eng::Sprite::create("red.png");
    EXPECT_EQ(cache().loads(), loads) << "the scene found the picture made";
    ASSERT_NE(red->texture(), nullptr);
    EXPECT_NE(red->texture()->nativeHandle(renderer.sdlRenderer()), nullptr);
    EXPECT_FALSE(red->texture()->holdsPixels());
    EXPECT_EQ(red->contentSize(), eng::Size(64, 32));
    EXPECT_TRUE(colorNear(drawn(renderer, *red), kRed, 2));

    // A renderer of another kind reads the file again for its own copy.
    eng::Renderer& software = rendertest::useRenderer(Backend::Software);
    EXPECT_TRUE(colorNear(drawn(software, *red), kRed, 2));
    eng::Renderer& gl = rendertest::useRenderer(Backend::Gl);

    // No longer coming: let go, and a purge now drops it as any other picture. The drop and
    // the reload are told by the cache and its count of reads: a new texture may well take the
    // freed one's address.
    red.reset();
    cache().setComingPictures({"blue.png"});
    EXPECT_FALSE(cache().holdsAhead("red.png"));
    EXPECT_TRUE(cache().contains("red.png")) << "kept until a purge";
    cache().removeUnusedTextures();
    EXPECT_FALSE(cache().contains("red.png")) << "the purge let the picture go";
    auto again = eng::Sprite::create("red.png");
    EXPECT_EQ(cache().loads(), loads + 1) << "the picture is read from its file again";
    EXPECT_TRUE(colorNear(drawn(gl, *again), kRed, 2));
}

// A scene built before the worker is done gets its pictures at once with the listed size; the
// pixels follow, from the worker in the spare time or from the file at the first draw.
TEST_F(UploadAhead, AScenePicturesBeforeTheirPixelsDrawsThemAllTheSame) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    cache().decodeComingAhead();
    auto red = eng::Sprite::create("red.png");
    auto blue = eng::Sprite::create("blue.png");
    ASSERT_TRUE(red->texture()->waitsForPixels());
    EXPECT_EQ(red->contentSize(), eng::Size(64, 32));
    EXPECT_EQ(blue->contentSize(), eng::Size(32, 32));
    EXPECT_TRUE(colorNear(drawn(renderer, *red), kRed, 2)) << "pixels read at the first draw";
    EXPECT_FALSE(red->texture()->waitsForPixels());

    cache().setComingPictures({"blue.png"});
    ASSERT_TRUE(waitForKept(1));
    EXPECT_EQ(cache().uploadAhead(renderer, 10.0), 1u);
    EXPECT_FALSE(blue->texture()->waitsForPixels());
    EXPECT_NE(blue->texture()->nativeHandle(renderer.sdlRenderer()), nullptr);
    EXPECT_TRUE(colorNear(drawn(renderer, *blue), kBlue, 2));
}

// A listed picture whose file is gone by the time its pixels are needed shows the magenta
// placeholder of its listed size, not nothing.
TEST_F(UploadAhead, AMissingFileFoundLateGivesThePlaceholder) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    cache().decodeComingAhead();
    auto red = eng::Sprite::create("red.png");
    std::filesystem::remove(dir_ + "red.png");
    EXPECT_TRUE(colorNear(drawn(renderer, *red), {255, 0, 255, 255}, 2));
    EXPECT_TRUE(red->texture()->isPlaceholder());
    EXPECT_EQ(red->texture()->size(), eng::Size(64, 32));
}

}  // namespace
