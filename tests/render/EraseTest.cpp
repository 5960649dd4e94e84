// The scratch-off erase: drawing a brush with alpha-only erase into a render texture multiplies
// the picture's alpha by one minus the brush's alpha and leaves its colour alone; on GL with the
// blend mode, on GL through the CPU path, and on the software renderer (which has no custom
// blend modes).
#include <cmath>

#include "RenderTest.h"
#include "engine/RenderTexture.h"

namespace {

using eng::Color4B;
using rendertest::Backend;
using rendertest::colorNear;
using rendertest::pixelAt;

// 32 x 32 green brush: opaque within 5 px of its centre, fading to nothing at 13 px.
eng::Image brushImage() {
    eng::Image image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f);
            const float a = std::clamp((13.0f - d) / 8.0f, 0.0f, 1.0f);
            rendertest::fillRect(image, x, y, 1, 1, {0, 255, 0, uint8_t(std::lround(a * 255))});
        }
    }
    return image;
}

class EraseTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        renderer_ = &rendertest::useRenderer(GetParam());
        scratch_ = eng::RenderTexture::create(128, 96);
        scratch_->clear(1, 0, 0, 1);
        brush_ = rendertest::spriteOf(brushImage(), "brush");
        // The bath's brush blend: it matters only for drawing into the frame.
        brush_->setBlendFunc({eng::BlendFactor::Zero, eng::BlendFactor::OneMinusSrcAlpha});
    }
    void stamp(float x, float y) {
        brush_->setPosition(x, y);
        scratch_->begin();
        scratch_->setAlphaOnlyErase(true);
        scratch_->drawNode(brush_.get());
        scratch_->setAlphaOnlyErase(false);
        scratch_->end();
    }
    eng::Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::RenderTexture> scratch_;
    std::unique_ptr<eng::Sprite> brush_;
};

TEST_P(EraseTest, BrushClearsAlphaAndKeepsColour) {
    stamp(32, 64);  // y up: image row 96 - 64 = 32
    const eng::Image image = scratch_->readPixels();
    ASSERT_EQ(image.width(), 128);
    ASSERT_EQ(image.height(), 96);
    EXPECT_LE(image.alphaAt(32, 32), 3);
    EXPECT_LE(image.alphaAt(34, 30), 3);
    // On the fading ring some alpha remains and the colour under it is still red.
    const Color4B ring = pixelAt(image, 32 + 9, 32);
    EXPECT_GT(ring.a, 40);
    EXPECT_LT(ring.a, 215);
    EXPECT_TRUE(colorNear({ring.r, ring.g, ring.b, 0}, {255, 0, 0, 0}, 1));
    // Beyond the brush, and where a y-down mapping would have put it, nothing changed.
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {32, 64}, {100, 32}, {0, 0}, {127, 95}, {32, 50}, {50, 32}}) {
        EXPECT_TRUE(colorNear(pixelAt(image, x, y), {255, 0, 0, 255}, 1)) << x << ", " << y;
    }
}

TEST_P(EraseTest, StampsMultiplyAlpha) {
    stamp(64, 48);
    const int once = scratch_->readPixels().alphaAt(64 + 9, 48);
    ASSERT_GT(once, 40);
    ASSERT_LT(once, 215);
    stamp(64, 48);
    const eng::Image image = scratch_->readPixels();
    EXPECT_NEAR(image.alphaAt(64 + 9, 48), once * once / 255.0, 3.0);
    EXPECT_TRUE(colorNear(pixelAt(image, 64 + 9, 48), {255, 0, 0, image.alphaAt(64 + 9, 48)}, 1));
}

TEST_P(EraseTest, ClearClosesErasedSpotsAndDrawingIsNormalAgain) {
    stamp(32, 64);
    scratch_->clear(0, 0, 1, 1);
    EXPECT_TRUE(colorNear(pixelAt(scratch_->readPixels(), 32, 32), {0, 0, 255, 255}, 0));
    // Without the erase flag the brush draws with its own blend function again: zero times
    // its colour plus one minus its alpha times the picture leaves a hole in the colour.
    brush_->setPosition(32, 64);
    scratch_->begin();
    scratch_->drawNode(brush_.get());
    scratch_->end();
    const Color4B centre = pixelAt(scratch_->readPixels(), 32, 32);
    if (renderer_->supportsAlphaOnlyErase()) {
        EXPECT_LE(centre.b, 3);
    }
    EXPECT_TRUE(colorNear(pixelAt(scratch_->readPixels(), 100, 32), {0, 0, 255, 255}, 0));
}

INSTANTIATE_TEST_SUITE_P(Backends, EraseTest,
                         ::testing::Values(Backend::Gl, Backend::GlCpuErase, Backend::Software),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return rendertest::backendLabel(info.param);
                         });

}  // namespace
