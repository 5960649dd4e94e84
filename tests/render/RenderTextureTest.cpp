// Render textures: drawing nodes into them at their place in the picture's parent space (the
// world outside a tree), showing them as a node, reading them back and saving them as PNG.
#include "RenderTest.h"
#include "engine/RenderTexture.h"

namespace {

using eng::Color4B;
using rendertest::Backend;
using rendertest::colorNear;
using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::pixelAt;

TEST(RenderTexture, NodesAreDrawnAtTheirWorldPlaceWithYUp) {
    rendertest::useRenderer(Backend::Gl);
    auto rt = eng::RenderTexture::create(100, 80);
    rt->clear(0, 0, 0, 1);
    auto parent = std::make_unique<eng::Node>();
    parent->setAnchor({0, 0});
    parent->setPosition(20, 10);
    auto* dot = parent->add(rendertest::spriteOf(rendertest::solidImage(6, 6, kGreen), "dot"));
    dot->setPosition(10, 10);  // world (30, 20)
    rt->begin();
    rt->drawNode(dot);
    rt->end();
    const eng::Image image = rt->readPixels();
    EXPECT_TRUE(colorNear(pixelAt(image, 30, 80 - 20), kGreen, 2));
    EXPECT_TRUE(colorNear(pixelAt(image, 10, 80 - 10), kBlack, 2));  // ignoring the parent
    EXPECT_TRUE(colorNear(pixelAt(image, 30, 20), kBlack, 2));       // y down
}

// The scratch-off set-up of a scene whose view is squeezed for a banner: a window-sized
// picture at the window centre of the layer takes a snapshot of the layer's pictures and a
// stamp of a brush; shown through the squeezed scene, the snapshot covers its pictures exactly
// and the stamp opens it exactly where the brush is seen.
class SqueezedSceneTest : public ::testing::TestWithParam<float> {
  protected:
    void SetUp() override {
        renderer_ = &rendertest::useRenderer(Backend::Gl);
        scene_ = std::make_unique<eng::Scene>();
        scene_->setAnchor({0.5f, 1.0f});
        scene_->setScaleY(GetParam());
        layer_ = scene_->add(std::make_unique<eng::Layer>());
        back_ = layer_->add(rendertest::spriteOf(rendertest::solidImage(1024, 768, kBlue), "back"));
        back_->setPosition(512, 384);
        mark_ = layer_->add(rendertest::spriteOf(rendertest::solidImage(40, 40, kRed), "mark"), 1);
        mark_->setPosition(300, 400);
        mark_->setScale(1.5f, 0.75f);
        rt_ = layer_->add(eng::RenderTexture::create(1024, 768), 2);
        rt_->setPosition(512, 384);
    }
    eng::Image frame() {
        renderer_->beginFrame(kBlack);
        scene_->visit(*renderer_, eng::Affine::identity(), 1.0f);
        return renderer_->readFrame();
    }
    // Frame pixel that shows the layer's point (design point of the frame, y up).
    eng::Color4B seen(const eng::Image& image, eng::Vec2 layerPoint) {
        const eng::Vec2 p = layer_->convertToWorldSpace(layerPoint);
        return pixelAt(image, int(p.x), 768 - int(p.y));
    }
    eng::Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::Scene> scene_;
    eng::Layer* layer_ = nullptr;
    eng::Sprite* back_ = nullptr;
    eng::Sprite* mark_ = nullptr;
    eng::RenderTexture* rt_ = nullptr;
};

TEST_P(SqueezedSceneTest, SnapshotCoversItsPicturesAndAStampOpensItUnderTheBrush) {
    rt_->setVisible(false);
    const eng::Image live = frame();
    rt_->setVisible(true);
    rt_->clear(0, 0, 0, 1);
    rt_->begin();
    rt_->drawNode(back_);
    rt_->drawNode(mark_);
    rt_->end();
    // What lies under the snapshot changes; the snapshot still shows the old pictures.
    mark_->setVisible(false);
    back_->setTexture(eng::Texture::fromImage(rendertest::solidImage(1024, 768, kGreen), "green"));
    const eng::Image covered = frame();
    // Inside the mark near its edges (60 x 30 points), beside it, and near the window's edges.
    for (eng::Vec2 p :
         {eng::Vec2{274, 389}, eng::Vec2{326, 411}, eng::Vec2{300, 400}, eng::Vec2{265, 400},
          eng::Vec2{300, 420}, eng::Vec2{4, 4}, eng::Vec2{1019, 763}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_TRUE(colorNear(seen(covered, p), seen(live, p), 8));
    }

    auto brush = rendertest::spriteOf(rendertest::solidImage(20, 20, kGreen), "brush");
    brush->setBlendFunc({eng::BlendFactor::Zero, eng::BlendFactor::OneMinusSrcAlpha});
    eng::Sprite* stamp = layer_->add(std::move(brush), -1);
    stamp->setPosition(600, 300);
    rt_->begin();
    rt_->setAlphaOnlyErase(true);
    rt_->drawNode(stamp);
    rt_->setAlphaOnlyErase(false);
    rt_->end();
    const eng::Image image = rt_->readPixels();
    EXPECT_LE(image.alphaAt(600, 768 - 300), 3);
    EXPECT_EQ(image.alphaAt(620, 768 - 300), 255);
    stamp->setVisible(false);
    const eng::Image opened = frame();
    EXPECT_TRUE(colorNear(seen(opened, {600, 300}), kGreen, 8));
    EXPECT_TRUE(colorNear(seen(opened, {606, 294}), kGreen, 8));
    EXPECT_TRUE(colorNear(seen(opened, {616, 300}), kBlue, 8));
    EXPECT_TRUE(colorNear(seen(opened, {600, 284}), kBlue, 8));
    EXPECT_TRUE(colorNear(seen(opened, {300, 400}), kRed, 8));
}

INSTANTIATE_TEST_SUITE_P(Scales, SqueezedSceneTest, ::testing::Values(1.0f, 0.9f, 0.5f));

// A 100 x 60 picture, blue with a red top half, shown as a node centred at (300, 200).
TEST(RenderTexture, AsANodeItShowsItsPictureUprightOnItsAnchor) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    auto rt = eng::RenderTexture::create(100, 60);
    rt->clear(0, 0, 1, 1);
    auto top = rendertest::spriteOf(rendertest::solidImage(100, 30, kRed), "top");
    top->setPosition(50, 45);
    rt->begin();
    rt->drawNode(top.get());
    rt->end();
    rt->setPosition(300, 200);
    renderer.beginFrame(kBlack);
    rt->visit(renderer, eng::Affine::identity(), 1.0f);
    const eng::Image frame = renderer.readFrame();
    EXPECT_TRUE(colorNear(pixelAt(frame, 300, 768 - 215), kRed, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 300, 768 - 185), kBlue, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 255, 768 - 185), kBlue, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 300, 768 - 235), kBlack, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 245, 768 - 200), kBlack, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 355, 768 - 200), kBlack, 2));
}

// Clearing or reading a render texture in the middle of a frame leaves the frame current.
TEST(RenderTexture, ClearAndReadBackKeepTheFrameTarget) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    auto rt = eng::RenderTexture::create(32, 32);
    auto a = rendertest::spriteOf(rendertest::solidImage(10, 10, kRed), "a");
    auto b = rendertest::spriteOf(rendertest::solidImage(10, 10, kGreen), "b");
    a->setPosition(100, 100);
    b->setPosition(200, 100);
    renderer.beginFrame(kBlack);
    a->visit(renderer, eng::Affine::identity(), 1.0f);
    rt->clear(0, 0, 1, 1);
    EXPECT_TRUE(colorNear(pixelAt(rt->readPixels(), 5, 5), kBlue, 0));
    b->visit(renderer, eng::Affine::identity(), 1.0f);
    const eng::Image frame = renderer.readFrame();
    ASSERT_EQ(frame.width(), 1024);
    EXPECT_TRUE(colorNear(pixelAt(frame, 100, 668), kRed, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 200, 668), kGreen, 2));
}

TEST(RenderTexture, SavedPngKeepsEveryPixelAndItsAlpha) {
    rendertest::useRenderer(Backend::Gl);
    auto rt = eng::RenderTexture::create(64, 48);
    rt->clear(0.2f, 0.4f, 0.6f, 0.5f);
    auto glass = rendertest::spriteOf(rendertest::solidImage(20, 20, {255, 0, 0, 128}), "glass");
    glass->setPosition(16, 32);
    rt->begin();
    rt->drawNode(glass.get());
    rt->end();
    const eng::Image drawn = rt->readPixels();
    const std::string path = rendertest::freshDir("rt-save") + "/picture.png";
    ASSERT_TRUE(rt->saveToFile(path));
    const eng::Image loaded = eng::Image::load(path);
    ASSERT_EQ(loaded.width(), 64);
    ASSERT_EQ(loaded.height(), 48);
    EXPECT_EQ(loaded.pixels(), drawn.pixels());
    EXPECT_TRUE(colorNear(pixelAt(loaded, 60, 40), {51, 102, 153, 128}, 1));
    EXPECT_GT(pixelAt(loaded, 16, 16).r, 150);
    EXPECT_LT(pixelAt(loaded, 16, 16).a, 255);
}

// The share's capture: a window-sized picture of the home's own art, compressed in bands,
// decodes to exactly the pixels read back.
TEST(RenderTexture, AWindowSizedCaptureOfTheHomeSavesEveryPixel) {
    rendertest::useRenderer(Backend::Gl);
    auto rt = eng::RenderTexture::create(1024, 768);
    rt->clear(0, 0, 0, 0);
    const std::string package = FANGCOIF_RESOURCES_DIR;
    std::vector<std::unique_ptr<eng::Sprite>> sprites;
    const struct {
        const char* file;
        float x, y;
    } pictures[] = {{"mainbg2_ipad.png", 512, 384},
                    {"Main-Screen.png", 512, 500},
                    {"set_5.png", 280, 650},
                    {"set_3.png", 380, 650}};
    rt->begin();
    for (const auto& p : pictures) {
        const eng::Image image = eng::Image::load(package + "/" + p.file);
        ASSERT_GT(image.width(), 0) << p.file;
        sprites.push_back(rendertest::spriteOf(image, p.file));
        sprites.back()->setPosition(p.x, p.y);
        rt->drawNode(sprites.back().get());
    }
    rt->end();
    const eng::Image drawn = rt->readPixels();
    const std::string path = rendertest::freshDir("rt-capture") + "/Image_Save.png";
    ASSERT_TRUE(rt->saveToFile(path));
    const eng::Image loaded = eng::Image::load(path);
    ASSERT_EQ(loaded.width(), 1024);
    ASSERT_EQ(loaded.height(), 768);
    EXPECT_TRUE(loaded.pixels() == drawn.pixels());
    EXPECT_EQ(pixelAt(loaded, 512, 384).a, 255) << "the art was drawn";
}

// Engine code may make render textures before any renderer exists (tests of scenes without a
// display): they hold their clear colour, and a renderer that comes later draws them.
TEST(RenderTexture, WorksWithoutARendererAndAcrossRendererChanges) {
    eng::Director& director = eng::Director::instance();
    director.setRenderer(nullptr);
    auto rt = eng::RenderTexture::create(16, 8);
    auto sprite = rendertest::spriteOf(rendertest::solidImage(8, 8, kRed), "kept");
    sprite->setPosition(50, 50);
    rt->clear(0, 1, 0, 1);
    rt->begin();
    rt->drawNode(sprite.get());
    rt->end();
    const eng::Image bare = rt->readPixels();
    ASSERT_EQ(bare.width(), 16);
    EXPECT_TRUE(colorNear(pixelAt(bare, 3, 3), kGreen, 0));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        director.setRenderer(eng::Renderer::create(nullptr));
        rendertest::useRenderer(Backend::Gl);
        EXPECT_TRUE(colorNear(pixelAt(rt->readPixels(), 3, 3), kGreen, 0));
        eng::Renderer& renderer = *director.renderer();
        renderer.beginFrame(kBlack);
        sprite->visit(renderer, eng::Affine::identity(), 1.0f);
        EXPECT_TRUE(colorNear(pixelAt(renderer.readFrame(), 50, 718), kRed, 2));
    }
}

}  // namespace
