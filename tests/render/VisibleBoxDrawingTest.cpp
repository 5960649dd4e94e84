// Pictures are drawn as their visible box (a texel of margin around it), opaque ones without
// blending, small ones from shared atlas pages: none of it may change what the frame shows.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "RenderTest.h"
#include "engine/PictureAtlas.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"

namespace {

using eng::BlendFactor;
using eng::BlendFunc;
using eng::Color4B;
using rendertest::Backend;
using rendertest::colorNear;
using rendertest::pixelAt;

// A pattern inside a clear border whose texels are white with alpha 0 (what an additive blend
// would show), with a half-transparent ring at the pattern's edge: a part drawn from the wrong
// texels, or cut closer than filtering reaches, shows.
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

eng::Image framedPicture(int w, int h, int border) {
    return framedPicture(w, h, border, border, border, border);
}

eng::Image patternPicture(int w, int h) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.pixels()[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = uint8_t((x / 3 + y / 3) % 2 ? 30 : 200);
            p[3] = 255;
        }
    }
    return image;
}

struct FrameDifference {
    int worst = 0;      // largest channel difference
    int pixelsOff = 0;  // pixels with a channel more than 16 apart
};

FrameDifference compare(const eng::Image& a, const eng::Image& b) {
    FrameDifference d;
    for (size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); i += 4) {
        int m = 0;
        for (size_t c = 0; c < 4; ++c)
            m = std::max(m, std::abs(int(a.pixels()[i + c]) - int(b.pixels()[i + c])));
        d.worst = std::max(d.worst, m);
        if (m > 16) ++d.pixelsOff;
    }
    return d;
}

enum class Kind { SmallFramed, LargeFramed, SmallOpaque, LargeOpaque };

eng::Image pictureOf(Kind kind) {
    switch (kind) {
        case Kind::SmallFramed:
            return framedPicture(60, 40, 10);
        case Kind::LargeFramed:
            return framedPicture(400, 300, 60);
        case Kind::SmallOpaque:
            return patternPicture(90, 70);
        case Kind::LargeOpaque:
            return patternPicture(500, 400);
    }
    return {};
}

struct Placement {
    float x, y, scale, rotation;
};

enum Flips { kUpright = 0, kMirrored = 1, kUpsideDown = 2, kBothFlips = 3 };

// How the quad goes to the back end.
enum Sent { kPart, kWhole, kUnblended };

struct DrawCase {
    const char* name;
    Kind kind;
    Placement at;
    int flips;
    int opacity;  // 0..255
    BlendFunc blend;
    Sent sent;  // on GL
};

constexpr BlendFunc kAlpha{};
constexpr BlendFunc kBrush{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
constexpr BlendFunc kAdd{BlendFactor::One, BlendFactor::One};
constexpr Kind kSmall = Kind::SmallFramed, kLarge = Kind::LargeFramed;
constexpr Kind kOpaque = Kind::SmallOpaque, kLargeOpaque = Kind::LargeOpaque;

const DrawCase kCases[] = {
    {"small", kSmall, {300.3f, 400.6f, 1.0f, 0.0f}, kUpright, 255, kAlpha, kPart},
    {"small, magnified", kSmall, {500.4f, 380.7f, 3.3f, 0.0f}, kUpright, 255, kAlpha, kPart},
    {"small, shrunk", kSmall, {200.5f, 200.2f, 0.45f, 33.0f}, kUpright, 255, kAlpha, kPart},
    {"small, mirrored", kSmall, {610.2f, 300.9f, 2.1f, 0.0f}, kMirrored, 255, kAlpha, kPart},
    {"small, upside down", kSmall, {400.8f, 500.1f, 2.6f, -17.0f}, kUpsideDown, 255, kAlpha, kPart},
    {"small, faded", kSmall, {520.5f, 420.5f, 1.7f, 0.0f}, kBothFlips, 128, kAlpha, kPart},
    {"small brush", kSmall, {450.3f, 350.3f, 2.2f, 12.0f}, kUpright, 255, kBrush, kPart},
    // Clear texels show when added, so the picture goes whole.
    {"small, added", kSmall, {480.0f, 390.0f, 2.0f, 0.0f}, kUpright, 255, kAdd, kWhole},
    {"large, turned", kLarge, {512.3f, 384.6f, 1.6f, 21.0f}, kUpright, 255, kAlpha, kPart},
    {"large, mirrored", kLarge, {300.5f, 300.5f, 0.7f, 0.0f}, kMirrored, 255, kAlpha, kPart},
    {"opaque", kOpaque, {333.3f, 444.4f, 1.9f, 8.0f}, kUpright, 255, kAlpha, kUnblended},
    {"opaque, faded", kOpaque, {333.3f, 444.4f, 1.9f, 8.0f}, kUpright, 128, kAlpha, kWhole},
    {"big opaque", kLargeOpaque, {512.0f, 384.0f, 1.0f, 0.0f}, kBothFlips, 255, kAlpha, kUnblended},
};

class VisibleBoxDrawing : public ::testing::TestWithParam<Backend> {};

TEST_P(VisibleBoxDrawing, ShowsWhatTheWholePictureShows) {
    eng::Renderer& renderer = rendertest::useRenderer(GetParam());
    // A backdrop of its own colour under every case, so erasing and blending show.
    auto backdrop =
        rendertest::spriteOf(rendertest::solidImage(1024, 768, {90, 160, 200, 255}), "backdrop");
    backdrop->setPosition(512, 384);
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto sprite = rendertest::spriteOf(pictureOf(c.kind), c.name);
        sprite->setPosition(c.at.x, c.at.y);
        sprite->setScale(c.at.scale);
        sprite->setRotation(c.at.rotation);
        sprite->setFlipX((c.flips & kMirrored) != 0);
        sprite->setFlipY((c.flips & kUpsideDown) != 0);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        const auto draw = [&](bool whole, std::vector<eng::Renderer::DrawnQuad>* log) {
            renderer.setDrawWholePictures(whole);
            renderer.beginFrame(rendertest::kBlack);
            backdrop->visit(renderer, eng::Affine::identity(), 1.0f);
            renderer.setQuadLog(log);
            sprite->visit(renderer, eng::Affine::identity(), 1.0f);
            renderer.setQuadLog(nullptr);
            renderer.setDrawWholePictures(false);
            return renderer.readFrame();
        };
        std::vector<eng::Renderer::DrawnQuad> sent;
        const eng::Image whole = draw(true, nullptr);
        const eng::Image light = draw(false, &sent);
        const FrameDifference d = compare(whole, light);
        EXPECT_LE(d.worst, 2) << d.pixelsOff << " pixels more than 16 apart";

        ASSERT_EQ(sent.size(), 1u);
        const eng::Renderer::DrawnQuad& q = sent[0];
        float uSpan = 0.0f, vSpan = 0.0f;
        for (int i = 1; i < 4; ++i) {
            uSpan = std::max(uSpan, std::abs(q.uv[i][0] - q.uv[0][0]));
            vSpan = std::max(vSpan, std::abs(q.uv[i][1] - q.uv[0][1]));
        }
        const bool trimmed = uSpan < q.area[2] * 0.99f && vSpan < q.area[3] * 0.99f;
        // The software renderer draws every picture whole.
        EXPECT_EQ(trimmed, c.sent == kPart && GetParam() != Backend::Software);
        EXPECT_EQ(q.sdlBlendMode == 0, c.sent == kUnblended) << "blend mode " << q.sdlBlendMode;
    }
}

// A picture fully clear sends nothing, and what it covers stays as it was.
TEST_P(VisibleBoxDrawing, AClearPictureSendsNothing) {
    eng::Renderer& renderer = rendertest::useRenderer(GetParam());
    auto clear = rendertest::spriteOf(rendertest::solidImage(30, 30, {255, 255, 255, 0}), "clear");
    clear->setPosition(100, 100);
    std::vector<eng::Renderer::DrawnQuad> sent;
    renderer.beginFrame(rendertest::kBlack);
    renderer.setQuadLog(&sent);
    clear->visit(renderer, eng::Affine::identity(), 1.0f);
    renderer.setQuadLog(nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(colorNear(pixelAt(renderer.readFrame(), 100, 668), rendertest::kBlack, 0));
}

INSTANTIATE_TEST_SUITE_P(Backends, VisibleBoxDrawing,
                         ::testing::Values(Backend::Gl, Backend::Software),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return rendertest::backendLabel(info.param);
                         });

// Large package pictures with clear borders keep only their visible box on the driver, and a
// render texture is shown as the box that was drawn into it: neither may change the frame.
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
        EXPECT_LE(compare(frameOf(*made, c, alpha), frameOf(*loaded, c, alpha)).worst, 2);
        EXPECT_EQ(loaded->texture()->handleIsTrimmed(), GetParam() != Backend::Software)
            << "only the visible box goes to the driver where boxes are drawn";
        EXPECT_FALSE(made->texture()->handleIsTrimmed()) << "engine pixels have no file";

        const BlendFunc added{BlendFactor::One, BlendFactor::One};
        EXPECT_LE(compare(frameOf(*made, c, added), frameOf(*loaded, c, added)).worst, 2);
        EXPECT_FALSE(loaded->texture()->handleIsTrimmed()) << "the clear border is needed now";
        EXPECT_LE(compare(frameOf(*made, c, alpha), frameOf(*loaded, c, alpha)).worst, 2)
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
    EXPECT_LE(compare(clearWhole, draw(false, &sent)).worst, 0);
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
    EXPECT_LE(compare(draw(true, nullptr), stamped).worst, 2);
    ASSERT_EQ(sent.size(), 1u);
    // The stamp, turned and magnified, with a texel around it; erasing adds nothing.
    if (boxes) {
        EXPECT_LT(width(sent[0]), 60.0f);
    }

    rt->clear(0, 0, 0, 1);
    sent.clear();
    const eng::Image opaque = draw(false, &sent);
    EXPECT_LE(compare(draw(true, nullptr), opaque).worst, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(width(sent[0]), 384.0f, 1.0f) << "an opaque clear covers all of it";
    EXPECT_TRUE(colorNear(pixelAt(opaque, 400, 768 - 300), rendertest::kBlack, 0));
}

INSTANTIATE_TEST_SUITE_P(Backends, KeptBox, ::testing::Values(Backend::Gl, Backend::Software),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return rendertest::backendLabel(info.param);
                         });

// Two small pictures side by side on one atlas page: the one drawn large and turned shows its
// own edge colour up to its edge and nothing of its neighbour.
TEST(PictureAtlasDrawing, APictureShowsNothingOfItsNeighbours) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    auto red = rendertest::spriteOf(rendertest::solidImage(50, 50, rendertest::kRed), "red");
    auto green = rendertest::spriteOf(rendertest::solidImage(50, 50, rendertest::kGreen), "green");
    ASSERT_NE(red->texture()->nativeHandle(renderer), nullptr);
    EXPECT_EQ(red->texture()->nativeHandle(renderer), green->texture()->nativeHandle(renderer))
        << "both small pictures share a page";
    red->setPosition(500.4f, 380.6f);
    red->setScale(6.3f);
    red->setRotation(11.0f);
    renderer.beginFrame(rendertest::kBlack);
    red->visit(renderer, eng::Affine::identity(), 1.0f);
    const eng::Image frame = renderer.readFrame();
    int greenest = 0, reddest = 0;
    for (size_t i = 0; i < frame.pixels().size(); i += 4) {
        greenest = std::max(greenest, int(frame.pixels()[i + 1]));
        reddest = std::max(reddest, int(frame.pixels()[i]));
    }
    EXPECT_LE(greenest, 2);
    EXPECT_EQ(reddest, 255);
    // Just inside the picture's edge, in its own space: red as in the middle.
    for (const eng::Vec2 inside : {eng::Vec2{0.3f, 25.0f}, eng::Vec2{49.7f, 25.0f},
                                   eng::Vec2{25.0f, 0.3f}, eng::Vec2{25.0f, 49.7f}}) {
        const eng::Vec2 at = red->convertToWorldSpace(inside);
        EXPECT_TRUE(colorNear(pixelAt(frame, int(at.x), int(768.0f - at.y)), rendertest::kRed, 8))
            << "at " << inside.x << ", " << inside.y;
    }
}

// Blocks come back when their pictures go, and a page left empty is dropped.
TEST(PictureAtlasDrawing, BlocksAreSharedWithoutOverlapAndGivenBack) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    eng::PictureAtlas atlas(renderer.sdlRenderer());
    EXPECT_EQ(
        atlas.add(rendertest::solidImage(eng::PictureAtlas::kMaxSide + 1, 10, rendertest::kRed))
            .page,
        nullptr);
    // 200 x 200 pictures take 256 blocks: 64 fill a page.
    const eng::Image big = rendertest::solidImage(200, 200, rendertest::kRed);
    const eng::Image small = rendertest::solidImage(10, 20, rendertest::kGreen);
    std::vector<eng::PictureAtlas::Place> places;
    for (int i = 0; i < 64; ++i) places.push_back(atlas.add(big));
    EXPECT_EQ(atlas.pages(), 1u);
    places.push_back(atlas.add(small));
    EXPECT_EQ(atlas.pages(), 2u);
    for (int i = 0; i < 40; ++i) places.push_back(atlas.add(small));
    EXPECT_EQ(atlas.pages(), 2u) << "small pictures share the second page";
    for (size_t i = 0; i < places.size(); ++i) {
        ASSERT_NE(places[i].page, nullptr);
        for (size_t j = 0; j < i; ++j) {
            if (places[i].page != places[j].page) continue;
            const auto& a = places[i];
            const auto& b = places[j];
            const bool apart = a.x + a.block <= b.x || b.x + b.block <= a.x ||
                               a.y + a.block <= b.y || b.y + b.block <= a.y;
            EXPECT_TRUE(apart) << "places " << j << " and " << i << " overlap";
        }
    }
    atlas.remove(places[3]);
    EXPECT_EQ(atlas.add(big).page, places[0].page) << "a freed block is used again";
    for (size_t i = 64; i < places.size(); ++i) atlas.remove(places[i]);
    EXPECT_EQ(atlas.pages(), 1u) << "the emptied page is dropped";
}

// A render texture is drawn whole: what is drawn into it after it was first shown shows too, up
// to its corners.
TEST(VisibleBoxDrawing, ARenderTextureShowsWhatIsDrawnIntoItLater) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    auto rt = eng::RenderTexture::create(64, 48);
    rt->clear(0, 0, 0, 0);
    rt->setPosition(512, 384);  // covers frame pixels 480..543 x 360..407
    auto stamp = rendertest::spriteOf(rendertest::solidImage(4, 4, rendertest::kGreen), "stamp");
    const auto drawAt = [&](float x, float y) {
        stamp->setPosition(x, y);
        rt->begin();
        rt->drawNode(stamp.get());
        rt->end();
    };
    const auto shown = [&] {
        renderer.beginFrame(rendertest::kBlack);
        rt->visit(renderer, eng::Affine::identity(), 1.0f);
        return renderer.readFrame();
    };
    drawAt(32, 24);
    EXPECT_TRUE(colorNear(pixelAt(shown(), 512, 384), rendertest::kGreen, 8));
    drawAt(2, 2);    // the bottom-left corner
    drawAt(62, 46);  // the top-right corner
    const eng::Image frame = shown();
    EXPECT_TRUE(colorNear(pixelAt(frame, 481, 406), rendertest::kGreen, 8));
    EXPECT_TRUE(colorNear(pixelAt(frame, 542, 361), rendertest::kGreen, 8));
}

}  // namespace
