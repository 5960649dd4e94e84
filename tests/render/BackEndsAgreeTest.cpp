// GL and SDL's software renderer (the fallback of a browser without WebGL) draw the same
// picture: large pictures (the full-window splash, backgrounds) show every part where it
// belongs, upright, flipped and turned, and pictures between pixels cover the pixels GL covers.
#include <cmath>

#include "RenderTest.h"

namespace {

using eng::Color4B;
using rendertest::Backend;
using rendertest::colorNear;
using rendertest::pixelAt;

constexpr Color4B kTopLeft{255, 0, 0, 255};
constexpr Color4B kTopRight{0, 255, 0, 255};
constexpr Color4B kBottomLeft{0, 0, 255, 255};
constexpr Color4B kBottomRight{255, 255, 255, 255};

eng::Image quarters(int w, int h) {
    eng::Image image = rendertest::solidImage(w, h, kTopLeft);
    rendertest::fillRect(image, w / 2, 0, w - w / 2, h / 2, kTopRight);
    rendertest::fillRect(image, 0, h / 2, w / 2, h - h / 2, kBottomLeft);
    rendertest::fillRect(image, w / 2, h / 2, w - w / 2, h - h / 2, kBottomRight);
    return image;
}

struct LargeCase {
    const char* name;
    int width, height;
    float scale, rotation;
    bool flipX, flipY;
};

class BackEndsAgree : public ::testing::TestWithParam<Backend> {};

// A picture of four coloured quarters tells a part drawn from the wrong place of the picture at
// a glance.
TEST_P(BackEndsAgree, EveryQuarterOfALargePictureShowsWhereItBelongs) {
    eng::Renderer& renderer = rendertest::useRenderer(GetParam());
    const LargeCase cases[] = {
        {"the whole window", 1024, 768, 1.0f, 0.0f, false, false},
        {"mirrored", 1024, 768, 1.0f, 0.0f, true, false},
        {"upside down", 1024, 768, 1.0f, 0.0f, false, true},
        {"both flips", 1024, 768, 1.0f, 0.0f, true, true},
        {"shrunk and turned", 2048, 2048, 0.35f, 30.0f, false, false},
        {"mirrored and turned", 2048, 2048, 0.35f, -20.0f, true, false},
        {"odd size, a little turned", 1023, 767, 1.0f, 0.5f, false, false},
    };
    for (const LargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = rendertest::spriteOf(quarters(c.width, c.height), c.name);
        sprite->setPosition(512, 384);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        renderer.beginFrame(rendertest::kBlack);
        sprite->visit(renderer, eng::Affine::identity(), 1.0f);
        const eng::Image frame = renderer.readFrame();
        // Points around each quarter's middle and near the picture's corners, in the sprite's
        // own space (y up), and the quarter of the picture each must show.
        const float w = float(c.width), h = float(c.height);
        for (float fx : {0.03f, 0.25f, 0.45f, 0.55f, 0.75f, 0.97f}) {
            for (float fy : {0.03f, 0.25f, 0.45f, 0.55f, 0.75f, 0.97f}) {
                const eng::Vec2 at = sprite->convertToWorldSpace({fx * w, fy * h});
                const int px = int(std::floor(at.x)), py = int(std::floor(768.0f - at.y));
                if (px < 0 || px >= 1024 || py < 0 || py >= 768) continue;
                const bool right = (fx > 0.5f) != c.flipX;
                const bool top = (fy > 0.5f) != c.flipY;
                const Color4B expected =
                    top ? (right ? kTopRight : kTopLeft) : (right ? kBottomRight : kBottomLeft);
                EXPECT_TRUE(colorNear(pixelAt(frame, px, py), expected, 8))
                    << "at " << fx << ", " << fy << " of the picture (frame pixel " << px << ", "
                    << py << ")";
            }
        }
    }
}

// A 20 x 20 square whose edges fall between pixels covers the pixels whose centres it covers.
TEST_P(BackEndsAgree, PictureBetweenPixelsCoversThePixelsGlCovers) {
    eng::Renderer& renderer = rendertest::useRenderer(GetParam());
    auto square = rendertest::spriteOf(rendertest::solidImage(20, 20, kTopRight), "square");
    const float offsets[] = {0.3f, 0.7f};
    for (float dx : offsets) {
        for (float dy : offsets) {
            SCOPED_TRACE(testing::Message() << "offset " << dx << ", " << dy);
            square->setPosition(300.0f + dx, 400.0f + dy);
            renderer.beginFrame(rendertest::kBlack);
            square->visit(renderer, eng::Affine::identity(), 1.0f);
            const eng::Image frame = renderer.readFrame();
            // Edges in frame pixels (y down); a pixel is covered when its centre is inside.
            const float left = 290.0f + dx, right = left + 20.0f;
            const float top = 768.0f - (410.0f + dy), bottom = top + 20.0f;
            const int firstX = int(std::ceil(left - 0.5f)),
                      lastX = int(std::ceil(right - 0.5f)) - 1;
            const int firstY = int(std::ceil(top - 0.5f)),
                      lastY = int(std::ceil(bottom - 0.5f)) - 1;
            const int midX = (firstX + lastX) / 2, midY = (firstY + lastY) / 2;
            EXPECT_TRUE(colorNear(pixelAt(frame, firstX, midY), kTopRight, 8)) << "left edge";
            EXPECT_TRUE(colorNear(pixelAt(frame, firstX - 1, midY), rendertest::kBlack, 8));
            EXPECT_TRUE(colorNear(pixelAt(frame, lastX, midY), kTopRight, 8)) << "right edge";
            EXPECT_TRUE(colorNear(pixelAt(frame, lastX + 1, midY), rendertest::kBlack, 8));
            EXPECT_TRUE(colorNear(pixelAt(frame, midX, firstY), kTopRight, 8)) << "top edge";
            EXPECT_TRUE(colorNear(pixelAt(frame, midX, firstY - 1), rendertest::kBlack, 8));
            EXPECT_TRUE(colorNear(pixelAt(frame, midX, lastY), kTopRight, 8)) << "bottom edge";
            EXPECT_TRUE(colorNear(pixelAt(frame, midX, lastY + 1), rendertest::kBlack, 8));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, BackEndsAgree, ::testing::Values(Backend::Gl, Backend::Software),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return rendertest::backendLabel(info.param);
                         });

}  // namespace
