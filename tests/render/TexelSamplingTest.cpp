// A quad that shows its texels one to one on whole pixels is sampled nearest, which gives the
// same pixels as linear sampling there for less work; any other quad is sampled linearly. SDL
// sets a texture's filter at once rather than with its queued draws, so a texture drawn both
// ways in one frame must still show each draw with its own filter.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "RenderTest.h"
#include "engine/TexelMapping.h"

namespace {

using eng::QuadCorner;
using rendertest::Backend;

// Corners bottom-left, bottom-right, top-right, top-left in pixels (rows top down) of a quad
// from (x, y) of width x height, showing texels from (s0, t0) to (s1, t1) of a texture.
struct QuadCase {
    const char* name;
    float x, y, width, height;
    float s0, t0, s1, t1;  // texels
    bool oneToOne;
};

const QuadCase kQuads[] = {
    {"whole pixels", 100, 200, 64, 32, 0, 0, 64, 32, true},
    {"part of a texture at its texels", 7, 9, 20, 10, 30, 40, 50, 50, true},
    {"rounding far below a texel", 100.0002f, 200.0001f, 64, 32, 0, 0, 64, 32, true},
    {"mirrored", 100, 200, 64, 32, 64, 0, 0, 32, true},
    {"upside down", 100, 200, 64, 32, 0, 32, 64, 0, true},
    {"half a pixel off", 100.5f, 200, 64, 32, 0, 0, 64, 32, false},
    {"a texel shifted by half", 100, 200, 64, 32, 0.5f, 0, 64.5f, 32, false},
    {"magnified", 100, 200, 128, 64, 0, 0, 64, 32, false},
    {"a hair larger", 100, 200, 64.05f, 32, 0, 0, 64, 32, false},
    {"one axis scaled", 100, 200, 64, 48, 0, 0, 64, 32, false},
};

void cornersOf(const QuadCase& c, int texW, int texH, QuadCorner out[4]) {
    const float bottom = c.y + c.height;
    out[0] = {c.x, bottom, c.s0 / texW, c.t1 / texH};
    out[1] = {c.x + c.width, bottom, c.s1 / texW, c.t1 / texH};
    out[2] = {c.x + c.width, c.y, c.s1 / texW, c.t0 / texH};
    out[3] = {c.x, c.y, c.s0 / texW, c.t0 / texH};
}

TEST(TexelMapping, TellsAQuadThatShowsItsTexelsOneToOne) {
    for (const QuadCase& c : kQuads) {
        SCOPED_TRACE(c.name);
        QuadCorner corners[4];
        cornersOf(c, 128, 64, corners);
        EXPECT_EQ(eng::showsTexelsOneToOne(corners, 128, 64), c.oneToOne);
    }
}

TEST(TexelMapping, ATurnedOrSkewedQuadIsNotOneToOne) {
    QuadCorner turned[4];
    cornersOf(kQuads[0], 128, 64, turned);
    // A quarter turn: the bottom side runs up the screen.
    const QuadCorner quarter[4] = {
        {100, 264, turned[0].u, turned[0].v},
        {100, 200, turned[1].u, turned[1].v},
        {132, 200, turned[2].u, turned[2].v},
        {132, 264, turned[3].u, turned[3].v},
    };
    EXPECT_FALSE(eng::showsTexelsOneToOne(quarter, 128, 64));
    QuadCorner skewed[4];
    cornersOf(kQuads[0], 128, 64, skewed);
    skewed[2].x += 3.0f;
    skewed[3].x += 3.0f;
    EXPECT_FALSE(eng::showsTexelsOneToOne(skewed, 128, 64));
    EXPECT_FALSE(eng::showsTexelsOneToOne(skewed, 0, 64));
}

// Texels whose neighbours differ strongly, so nearest and linear sampling of a magnified or
// shifted draw differ by far more than rounding, with a soft edge for blending.
eng::Image stripedPicture(int w, int h, uint8_t tone) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.pixels()[(size_t(y) * w + x) * 4];
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            p[0] = (x + y) % 2 ? 250 : 10;
            p[1] = uint8_t(x * 255 / w);
            p[2] = tone;
            p[3] = edge ? 100 : 255;
        }
    }
    return image;
}

struct Placement {
    int picture;  // 0 or 1: large, a texture each; 2: small, on a shared atlas page
    float x, y, scale, rotation;
};

// One frame that draws each of two large pictures both ways, alternating, so a filter set for
// a later draw would reach an earlier queued one, and one texture's filter is set while the
// other is the last bound.
const Placement kFrame[] = {
    {0, 300.3f, 400.6f, 1.37f, 0.0f},
    {1, 600.0f, 300.0f, 1.0f, 0.0f},
    {0, 500.0f, 500.0f, 1.0f, 0.0f},
    {1, 420.4f, 380.2f, 0.8f, 0.0f},
    {0, 700.0f, 250.0f, 1.0f, 30.0f},
    {1, 200.0f, 600.0f, 1.0f, 0.0f},
    // A page that small pictures share switches between its pictures' draws as well.
    {2, 850.0f, 650.0f, 1.0f, 0.0f},
    {2, 860.3f, 120.2f, 1.6f, 0.0f},
    {2, 880.0f, 400.0f, 1.0f, 0.0f},
};

TEST(TexelSampling, EachDrawOfATextureKeepsItsOwnFilterInOneFrame) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    const auto textures = std::vector<std::shared_ptr<eng::Texture>>{
        eng::Texture::fromImage(stripedPicture(300, 200, 60), "striped one"),
        eng::Texture::fromImage(stripedPicture(260, 240, 190), "striped two"),
        eng::Texture::fromImage(stripedPicture(40, 30, 120), "striped small")};
    std::vector<std::unique_ptr<eng::Sprite>> sprites;
    for (const Placement& p : kFrame) {
        sprites.push_back(eng::Sprite::createWithTexture(textures[size_t(p.picture)]));
        sprites.back()->setPosition(p.x, p.y);
        sprites.back()->setScale(p.scale);
        sprites.back()->setRotation(p.rotation);
    }
    std::vector<bool> nearest;
    const auto draw = [&](bool plain) {
        renderer.setDrawWholePictures(plain);
        renderer.beginFrame({40, 90, 120, 255});
        nearest.clear();
        for (const auto& sprite : sprites) {
            std::vector<eng::Renderer::DrawnQuad> sent;
            renderer.setQuadLog(&sent);
            sprite->visit(renderer, eng::Affine::identity(), 1.0f);
            renderer.setQuadLog(nullptr);
            EXPECT_EQ(sent.size(), 1u);
            nearest.push_back(!sent.empty() && sent[0].nearest);
        }
        renderer.setDrawWholePictures(false);
        return renderer.readFrame();
    };
    const eng::Image linear = draw(true);
    const eng::Image chosen = draw(false);
    // Whole pixels at scale 1 and upright go nearest, the rest linear.
    EXPECT_EQ(nearest,
              (std::vector<bool>{false, true, true, false, false, true, true, false, true}));

    ASSERT_EQ(linear.pixels().size(), chosen.pixels().size());
    int worst = 0, off = 0;
    for (size_t i = 0; i < linear.pixels().size(); i += 4) {
        int m = 0;
        for (size_t c = 0; c < 4; ++c)
            m = std::max(m, std::abs(int(linear.pixels()[i + c]) - int(chosen.pixels()[i + c])));
        worst = std::max(worst, m);
        if (m > 16) ++off;
    }
    EXPECT_LE(worst, 2) << off << " pixels more than 16 apart";
}

}  // namespace
