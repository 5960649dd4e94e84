// Render textures: drawing nodes into them with their world place, showing them as a node,
// reading them back and saving them as PNG with alpha.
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
