// Drawing into a render texture is kept and reaches the GPU when the picture is next needed:
// the drawing calls themselves draw nothing, and the picture read, shown or saved afterwards
// holds every stamp in order, also of a sprite that is gone by then.
#include "RenderTest.h"
#include "engine/RenderTexture.h"

namespace {

using rendertest::Backend;
using rendertest::colorNear;
using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::pixelAt;

// A red stamp at (20, 20), then a green one half over it, the green sprite gone before the
// picture is needed.
std::unique_ptr<eng::RenderTexture> stamped(eng::Renderer& renderer, unsigned* drawnMeanwhile) {
    auto rt = eng::RenderTexture::create(64, 48);
    rt->clear(0, 0, 0, 1);
    renderer.beginFrame(kBlack);
    const unsigned before = renderer.drawCalls();
    auto red = rendertest::spriteOf(rendertest::solidImage(10, 10, kRed), "red");
    red->setPosition(20, 20);
    rt->begin();
    rt->drawNode(red.get());
    rt->end();
    {
        auto green = rendertest::spriteOf(rendertest::solidImage(10, 10, kGreen), "green");
        green->setPosition(25, 20);
        rt->begin();
        rt->drawNode(green.get());
        rt->end();
    }
    *drawnMeanwhile = renderer.drawCalls() - before;
    return rt;
}

TEST(RenderTextureKept, StampsReachThePictureInOrderWhenItIsRead) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    unsigned drawn = 99;
    auto rt = stamped(renderer, &drawn);
    EXPECT_EQ(drawn, 0u) << "the drawing waits for the picture to be needed";
    const eng::Image image = rt->readPixels();
    EXPECT_TRUE(colorNear(pixelAt(image, 17, 48 - 20), kRed, 2));
    EXPECT_TRUE(colorNear(pixelAt(image, 24, 48 - 20), kGreen, 2)) << "the later stamp on top";
    EXPECT_TRUE(colorNear(pixelAt(image, 40, 48 - 20), kBlack, 2));
}

TEST(RenderTextureKept, TheFrameShowsWhatWasDrawnAndAClearDropsIt) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    unsigned drawn = 0;
    auto rt = stamped(renderer, &drawn);
    rt->setAnchor({0, 0});
    renderer.beginFrame(kBlue);
    rt->visit(renderer, eng::Affine::identity(), 1.0f);
    const eng::Image frame = renderer.readFrame();
    EXPECT_TRUE(colorNear(pixelAt(frame, 24, 768 - 20), kGreen, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 40, 768 - 20), kBlack, 2));

    // Stamps followed by a clear leave the cleared picture.
    auto red = rendertest::spriteOf(rendertest::solidImage(10, 10, kRed), "red");
    red->setPosition(40, 20);
    rt->begin();
    rt->drawNode(red.get());
    rt->end();
    rt->clear(0, 0, 1, 1);
    EXPECT_TRUE(colorNear(pixelAt(rt->readPixels(), 40, 48 - 20), kBlue, 2));
}

// A long run that never needs the picture does not keep its stamps for ever: past a few
// hundred the picture is drawn, and it still holds all of them.
TEST(RenderTextureKept, ManyStampsAreDrawnBeforeTheyPileUp) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    auto rt = eng::RenderTexture::create(64, 48);
    rt->clear(0, 0, 0, 1);
    auto dot = rendertest::spriteOf(rendertest::solidImage(2, 2, kGreen), "dot");
    renderer.beginFrame(kBlack);
    const unsigned before = renderer.drawCalls();
    for (int i = 0; i < 2000; ++i) {
        dot->setPosition(float(1 + i % 60), float(1 + (i / 60) % 46));
        rt->begin();
        rt->drawNode(dot.get());
        rt->end();
    }
    const unsigned drawn = renderer.drawCalls() - before;
    EXPECT_GT(drawn, 1000u);
    EXPECT_LE(drawn, 2000u);
    EXPECT_TRUE(colorNear(pixelAt(rt->readPixels(), 1, 48 - 1), kGreen, 2));
}

}  // namespace
