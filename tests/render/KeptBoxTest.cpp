// Large package pictures with clear borders keep only their visible box on the driver, and a
// render texture is shown as the box that was drawn into it: neither may change the frame.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "RenderTest.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"

namespace {

using eng::BlendFactor;
using eng::BlendFunc;
using rendertest::Backend;
using rendertest::colorNear;
using rendertest::pixelAt;

// A pattern with a half-clear ring, inside a border of clear white texels (which an additive
// blend shows): a box cut too close, or texels taken from the wrong place, show.
eng::Image framedPicture(int w, int h, int left, int top, int right, int bottom) {
    eng::Image image = rendertest::solidImage(w, h, {255, 255, 255, 0});
    for (int y = top; y < h - bottom; ++y) {
        for (int x = left; x < w - right; ++x) {
            uint8_t* p = &image.pixels()[(size_t(y) * w + x) * 4];
            const bool ring = x == left || y == top || x == w - right - 1 || y == h - bottom - 1;
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = uint8_t((x + y) % 2 ? 40 : 220);
            p[3] = ring ? 128 : 255;
        }
    }
    return image;
}

int worstDifference(const eng::Image& a, const eng::Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels()[i]) - int(b.pixels()[i])));
    return a.pixels().size() == b.pixels().size() ? worst : 999;
}

struct KeptCase {
    const char* name;
    int left, top, right, bottom;  // the clear border on each side
    float x, y, scale, rotation;
    bool flip;
};

const KeptCase kKeptCases[] = {
    {"border all round", 60, 40, 70, 50, 512.3f, 384.6f, 1.0f, 0.0f, false},
    {"turned and magnified", 60, 40, 70, 50, 500.5f, 390.2f, 1.7f, 23.0f, false},
    {"mirrored, shrunk", 60, 40, 70, 50, 300.4f, 300.7f, 0.6f, -8.0f, true},
    {"touching the top and left edges", 0, 0, 90, 120, 420.0f, 380.0f, 1.3f, 0.0f, false},
};

class KeptBox : public ::testing::TestWithParam<Backend> {};

// Drawn as the game draws it, the package picture shows what the same pixels made by the
// engine (always kept whole) show; drawn under a blend that shows clear texels, it goes back
// to the whole picture and shows what that shows.
TEST_P(KeptBox, APackagePictureShowsWhatItsWholePixelsShow) {
    eng::Renderer& renderer = rendertest::useRenderer(GetParam());
    // A folder of each back end's own: ctest runs them side by side.
    const std::string dir =
        rendertest::freshDir(std::string("kept-box-") + rendertest::backendLabel(GetParam()));
    auto backdrop =
        rendertest::spriteOf(rendertest::solidImage(1024, 768, {90, 160, 200, 255}), "backdrop");
    backdrop->setPosition(512, 384);
    const auto frameOf = [&](eng::Sprite& sprite, const KeptCase& c, BlendFunc blend) {
        sprite.setPosition(c.x, c.y);
        sprite.setScale(c.scale);
        sprite.setRotation(c.rotation);
        sprite.setFlipX(c.flip);
        sprite.setBlendFunc(blend);
        renderer.beginFrame(rendertest::kBlack);
        backdrop->visit(renderer, eng::Affine::identity(), 1.0f);
        sprite.visit(renderer, eng::Affine::identity(), 1.0f);
        return renderer.readFrame();
    };
    for (const KeptCase& c : kKeptCases) {
        SCOPED_TRACE(c.name);
        const eng::Image pixels = framedPicture(400, 300, c.left, c.top, c.right, c.bottom);
        const std::string path = dir + "/framed.png";
        ASSERT_TRUE(pixels.savePng(path));
        auto made = rendertest::spriteOf(pixels, "made");
        auto loaded = eng::Sprite::createWithTexture(eng::Texture::load(path, "framed.png"));
        ASSERT_NE(loaded, nullptr);

        const BlendFunc alpha{};
        EXPECT_LE(worstDifference(frameOf(*made, c, alpha), frameOf(*loaded, c, alpha)), 2);
        EXPECT_EQ(loaded->texture()->handleIsTrimmed(), GetParam() != Backend::Software)
            << "only the visible box goes to the driver where boxes are drawn";
        EXPECT_FALSE(made->texture()->handleIsTrimmed()) << "engine pixels have no file";

        const BlendFunc added{BlendFactor::One, BlendFactor::One};
        EXPECT_LE(worstDifference(frameOf(*made, c, added), frameOf(*loaded, c, added)), 2);
        EXPECT_FALSE(loaded->texture()->handleIsTrimmed()) << "the clear border is needed now";
        EXPECT_LE(worstDifference(frameOf(*made, c, alpha), frameOf(*loaded, c, alpha)), 2)
            << "and stays";
    }
}

// What was drawn into a render texture decides what of it goes to the back end: nothing while
// it is clear, the drawn box after stamps, all of it after an opaque clear; the frame is the
// same as the whole picture's every time.
TEST_P(KeptBox, ARenderTextureShowsTheBoxDrawnIntoIt) {
    eng::Renderer& renderer = rendertest::useRenderer(GetParam());
    auto rt = eng::RenderTexture::create(256, 192);
    rt->setPosition(400.3f, 300.6f);
    rt->setScale(1.5f);
    rt->clear(0, 0, 0, 0);
    auto backdrop =
        rendertest::spriteOf(rendertest::solidImage(1024, 768, {90, 160, 200, 255}), "backdrop");
    backdrop->setPosition(512, 384);
    const auto draw = [&](bool whole, std::vector<eng::Renderer::DrawnQuad>* log) {
        renderer.setDrawWholePictures(whole);
        renderer.beginFrame(rendertest::kBlack);
        backdrop->visit(renderer, eng::Affine::identity(), 1.0f);
        std::vector<eng::Renderer::DrawnQuad> all;
        renderer.setQuadLog(&all);
        rt->visit(renderer, eng::Affine::identity(), 1.0f);
        renderer.setQuadLog(nullptr);
        renderer.setDrawWholePictures(false);
        // The frame's quads; the kept stamps reach the render texture meanwhile.
        if (log)
            for (const auto& q : all)
                if (!q.target) log->push_back(q);
        return renderer.readFrame();
    };
    const auto width = [](const eng::Renderer::DrawnQuad& q) {
        float lo = q.xy[0][0], hi = lo;
        for (const auto& corner : q.xy) {
            lo = std::min(lo, corner[0]);
            hi = std::max(hi, corner[0]);
        }
        return hi - lo;
    };
    const bool boxes = GetParam() != Backend::Software;

    std::vector<eng::Renderer::DrawnQuad> sent;
    const eng::Image clearWhole = draw(true, nullptr);
    EXPECT_LE(worstDifference(clearWhole, draw(false, &sent)), 0);
    EXPECT_EQ(sent.size(), boxes ? 0u : 1u) << "a clear picture sends nothing";

    auto stamp = rendertest::spriteOf(framedPicture(30, 20, 4, 3, 5, 2), "stamp");
    stamp->setPosition(60.4f, 50.2f);
    stamp->setRotation(15.0f);
    rt->begin();
    rt->drawNode(stamp.get());
    rt->end();
    auto eraser = rendertest::spriteOf(rendertest::solidImage(40, 40, rendertest::kRed), "eraser");
    eraser->setPosition(200, 150);
    rt->setAlphaOnlyErase(true);
    rt->begin();
    rt->drawNode(eraser.get());
    rt->end();
    rt->setAlphaOnlyErase(false);
    sent.clear();
    const eng::Image stamped = draw(false, &sent);
    EXPECT_LE(worstDifference(draw(true, nullptr), stamped), 2);
    ASSERT_EQ(sent.size(), 1u);
    // The stamp, turned and magnified, with a texel around it; erasing adds nothing.
    if (boxes) {
        EXPECT_LT(width(sent[0]), 60.0f);
    }

    rt->clear(0, 0, 0, 1);
    sent.clear();
    const eng::Image opaque = draw(false, &sent);
    EXPECT_LE(worstDifference(draw(true, nullptr), opaque), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(width(sent[0]), 384.0f, 1.0f) << "an opaque clear covers all of it";
    EXPECT_TRUE(colorNear(pixelAt(opaque, 400, 768 - 300), rendertest::kBlack, 0));
}

INSTANTIATE_TEST_SUITE_P(Backends, KeptBox, ::testing::Values(Backend::Gl, Backend::Software),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return rendertest::backendLabel(info.param);
                         });

}  // namespace
