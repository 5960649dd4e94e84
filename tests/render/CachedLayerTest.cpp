// Still pictures drawn from a cached layer: the layer is drawn again after each kind of change
// to its pictures and never while they stand still, and the frame shows what it shows with
// every picture drawn on its own.
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "RenderTest.h"
#include "engine/CachedChildren.h"
#include "engine/RenderTexture.h"

namespace {

using rendertest::Backend;

// Soft-edged stripes, half transparent in places: a layer that blended its pictures wrongly,
// held a stale one or put it a pixel off would show.
eng::Image hatPicture(int w, int h, eng::Color4B a, eng::Color4B b) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            eng::Color4B c = (x / 5) % 2 ? a : b;
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            if (edge < 4) c.a = uint8_t(c.a * (edge + 1) / 5);
            uint8_t* p = &image.pixels()[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return image;
}

struct Difference {
    int most = 0;
    long long over16 = 0;
};

Difference differenceOf(const eng::Image& a, const eng::Image& b) {
    Difference d;
    if (a.width() != b.width() || a.height() != b.height()) return {255, 1};
    for (size_t i = 0; i < a.pixels().size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c)
            most = std::max(most, std::abs(a.pixels()[i + c] - b.pixels()[i + c]));
        d.most = std::max(d.most, most);
        if (most > 16) ++d.over16;
    }
    return d;
}

// A stand of hats on a backdrop that leaves the clear colour showing around it.
struct Stand {
    std::unique_ptr<eng::Node> root = std::make_unique<eng::Node>();
    std::vector<eng::Sprite*> hats;
    std::shared_ptr<eng::Texture> red, blue;

    Stand() {
        root->setChildrenCached(true);
        root->setAnchor({0, 0});
        auto backdrop = rendertest::spriteOf(
            hatPicture(700, 500, {230, 200, 60, 255}, {40, 70, 170, 200}), "backdrop");
        backdrop->setAnchor({0, 0});
        backdrop->setPosition(150, 120);
        root->addChild(std::move(backdrop), -1);
        red = eng::Texture::fromImage(hatPicture(90, 60, {250, 30, 30, 220}, {250, 250, 250, 90}),
                                      "red");
        blue =
            eng::Texture::fromImage(hatPicture(70, 80, {20, 40, 250, 255}, {0, 0, 0, 40}), "blue");
        for (int i = 0; i < 12; ++i) {
            auto hat = eng::Sprite::createWithTexture(i % 3 ? red : blue);
            hat->setPosition(300.0f + 37.0f * float(i), 260.0f + 11.0f * float(i % 5));
            hat->setRotation(float(i * 17 % 40) - 20.0f);
            hats.push_back(root->add(std::move(hat), 2 * i));
        }
    }
};

struct Change {
    const char* name;
    std::function<void(Stand&, eng::Renderer&)> apply;
    bool redraws;  // a layer is drawn again before the pictures stand still once more
};

// Each change: the frame right after it and the frames until everything stands still again
// show what the same frame drawn picture by picture shows.
void everyChangeShowsAsDrawnPictureByPicture(bool keptFrame) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    ASSERT_TRUE(renderer.drawsCachedLayers());
    Stand stand;
    const auto frame = [&](bool cached) {
        renderer.setDrawCachedLayers(cached);
        renderer.setRedrawChangesOnly(keptFrame && cached);
        renderer.beginFrame(rendertest::kBlack);
        stand.root->visit(renderer, eng::Affine::identity(), 1.0f);
        eng::Image image = renderer.readFrame();
        renderer.endFrame();
        renderer.setDrawCachedLayers(true);
        renderer.setRedrawChangesOnly(false);
        return image;
    };
    const auto showsAsDrawnPictureByPicture = [&] {
        const eng::Image cached = frame(true);
        const Difference d = differenceOf(cached, frame(false));
        EXPECT_LE(d.most, 2);
        EXPECT_EQ(d.over16, 0);
    };
    const auto settle = [&] {
        for (unsigned i = 0; i <= eng::CachedChildren::kStillFrames; ++i)
            showsAsDrawnPictureByPicture();
    };
    settle();
    const unsigned long long first = renderer.cachedLayerRedraws();
    EXPECT_GT(first, 0u) << "the still hats were never drawn into a layer";

    const auto hat = [&](size_t i) { return stand.hats[i]; };
    std::unique_ptr<eng::Node> between;
    const Change changes[] = {
        {"nothing", [](Stand&, eng::Renderer&) {}, false},
        {"a hat moved", [&](Stand&, eng::Renderer&) { hat(5)->setPosition(410, 300); }, true},
        {"a hat turned", [&](Stand&, eng::Renderer&) { hat(2)->setRotation(33); }, true},
        {"the top hat turned", [&](Stand&, eng::Renderer&) { hat(11)->setRotation(5); }, true},
        {"a hat scaled", [&](Stand&, eng::Renderer&) { hat(7)->setScale(1.3f); }, true},
        {"a hat mirrored", [&](Stand&, eng::Renderer&) { hat(4)->setFlipX(true); }, true},
        {"a hat's picture changed",
         [&](Stand& s, eng::Renderer&) {
             hat(3)->setTexture(s.red == hat(3)->texture() ? s.blue : s.red);
         },
         true},
        {"a hat's opacity changed", [&](Stand&, eng::Renderer&) { hat(6)->setOpacity(120); }, true},
        {"a hat hidden", [&](Stand&, eng::Renderer&) { hat(8)->setVisible(false); }, true},
        {"a hat added on top",
         [&](Stand& s, eng::Renderer&) {
             auto added = eng::Sprite::createWithTexture(s.blue);
             added->setPosition(380, 280);
             s.hats.push_back(s.root->add(std::move(added), 100));
         },
         true},
        {"a hat removed",
         [&](Stand& s, eng::Renderer&) {
             s.root->removeChild(hat(1));
             s.hats.erase(s.hats.begin() + 1);
         },
         true},
        {"a hat put over the others",
         [&](Stand& s, eng::Renderer&) { s.root->reorderChild(hat(0), 200); }, true},
        {"a node with pictures of its own inserted between",
         [&](Stand& s, eng::Renderer&) {
             auto node = std::make_unique<eng::Node>();
             auto inside = eng::Sprite::createWithTexture(s.red);
             inside->setPosition(420, 290);
             node->addChild(std::move(inside));
             s.root->addChild(std::move(node), 9);
         },
         true},
        {"a picture inserted between",
         [&](Stand& s, eng::Renderer&) {
             auto inserted = eng::Sprite::createWithTexture(s.red);
             inserted->setPosition(450, 270);
             s.root->addChild(std::move(inserted), 13);
         },
         true},
        {"the stand moved", [](Stand& s, eng::Renderer&) { s.root->setPosition(6, -4); }, true},
        {"the render targets lost their pixels",
         [](Stand&, eng::Renderer& r) { r.loseTargetPixels(); }, true},
        {"nothing again", [](Stand&, eng::Renderer&) {}, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const unsigned long long before = renderer.cachedLayerRedraws();
        change.apply(stand, renderer);
        settle();
        if (change.redraws) {
            EXPECT_GT(renderer.cachedLayerRedraws(), before);
        } else {
            EXPECT_EQ(renderer.cachedLayerRedraws(), before);
        }
        // Standing still again: drawn from the layers alone.
        const unsigned long long settled = renderer.cachedLayerRedraws();
        frame(true);
        frame(true);
        EXPECT_EQ(renderer.cachedLayerRedraws(), settled);
    }
}

TEST(CachedLayer, EveryChangeShowsAsDrawnPictureByPicture) {
    everyChangeShowsAsDrawnPictureByPicture(false);
}

TEST(CachedLayer, InAKeptFrameEveryChangeShowsAsDrawnPictureByPicture) {
    everyChangeShowsAsDrawnPictureByPicture(true);
}

// A hat that turns every frame is drawn on its own at its place: the hats under and over it stay
// in their layers, and the frame shows it between them as drawn picture by picture.
TEST(CachedLayer, AHatTurningEveryFrameLeavesTheLayersAlone) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    Stand stand;
    const auto frame = [&](bool cached) {
        renderer.setDrawCachedLayers(cached);
        renderer.beginFrame(rendertest::kBlack);
        stand.root->visit(renderer, eng::Affine::identity(), 1.0f);
        eng::Image image = renderer.readFrame();
        renderer.endFrame();
        renderer.setDrawCachedLayers(true);
        return image;
    };
    for (unsigned i = 0; i <= eng::CachedChildren::kStillFrames; ++i) frame(true);
    const unsigned long long still = renderer.cachedLayerRedraws();
    eng::Sprite* turning = stand.hats[6];
    // The first turn parts the layer in two: the hats under the turning one and those over it.
    turning->setRotation(turning->rotation() + 5);
    frame(true);
    const unsigned long long split = renderer.cachedLayerRedraws();
    EXPECT_EQ(split, still + 2);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        turning->setRotation(turning->rotation() + 5);
        const eng::Image cached = frame(true);
        const Difference d = differenceOf(cached, frame(false));
        ASSERT_LE(d.most, 2);
        ASSERT_EQ(d.over16, 0);
    }
    EXPECT_EQ(renderer.cachedLayerRedraws(), split);
}

// Drawn into a render texture, the stand's pictures go there one by one, as recorded quads that
// the picture draws when it is next shown: a layer there would be one quad of a picture that the
// frame's layers draw over.
TEST(CachedLayer, ARenderTextureGetsEveryPictureItself) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    Stand stand;
    for (unsigned i = 0; i <= eng::CachedChildren::kStillFrames; ++i) {
        renderer.beginFrame(rendertest::kBlack);
        stand.root->visit(renderer, eng::Affine::identity(), 1.0f);
        renderer.endFrame();
    }
    const auto drawnInto = [&](bool cached) {
        renderer.setDrawCachedLayers(cached);
        auto picture = eng::RenderTexture::create(1024, 768);
        picture->clear(0, 0, 0, 0);
        picture->begin();
        picture->drawNode(stand.root.get());
        picture->end();
        renderer.setDrawCachedLayers(true);
        return picture->readPixels();
    };
    const unsigned long long before = renderer.cachedLayerRedraws();
    const eng::Image cached = drawnInto(true);
    const Difference d = differenceOf(cached, drawnInto(false));
    EXPECT_EQ(d.most, 0);
    EXPECT_EQ(renderer.cachedLayerRedraws(), before);
}

}  // namespace
