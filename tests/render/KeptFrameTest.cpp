// A kept frame draws again only the pixels that changed since the last one, and after every kind
// of change it shows what the frame drawn whole shows.
#include <cstdlib>
#include <functional>

#include "RenderTest.h"
#include "engine/RenderTexture.h"

namespace {

using rendertest::Backend;
using rendertest::kBlack;

// Stripes, so that a part drawn a few pixels off or left stale shows.
eng::Image striped(int w, int h, eng::Color4B a, eng::Color4B b) {
    eng::Image image(w, h);
    for (int x = 0; x < w; x += 8) rendertest::fillRect(image, x, 0, std::min(4, w - x), h, a);
    for (int x = 4; x < w; x += 8) rendertest::fillRect(image, x, 0, std::min(4, w - x), h, b);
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

// Each step's frame is kept and then drawn whole, on the same renderer: with a picture of the
// last frame, and on a window that keeps its pixels (where the whole frame becomes the last one).
void everyChangeShowsAsInAFrameDrawnWhole(bool windowKeepsPixels) {
    eng::Renderer& renderer = rendertest::useRenderer(Backend::Gl);
    renderer.setWindowKeepsPixels(windowKeepsPixels);
    ASSERT_EQ(renderer.windowKeepsPixels(), windowKeepsPixels);
    const long long framePixels = 1024LL * 768;
    // Not the whole frame: the clear colour shows around it.
    auto background = rendertest::spriteOf(
        striped(960, 700, {200, 180, 40, 255}, {30, 60, 160, 255}), "background");
    background->setAnchor({0, 0});
    background->setPosition(20, 30);
    auto a = rendertest::spriteOf(striped(60, 40, {255, 0, 0, 255}, {0, 255, 0, 160}), "a");
    a->setPosition(300, 300);
    auto b = rendertest::spriteOf(striped(80, 80, {255, 255, 255, 200}, {0, 0, 0, 255}), "b");
    b->setPosition(320, 310);
    auto replacement =
        rendertest::spriteOf(striped(60, 40, {0, 200, 200, 255}, {90, 0, 90, 255}), "a2");
    // Across the background's left edge: there the clear colour shows beside it.
    auto edge =
        rendertest::spriteOf(striped(30, 30, {250, 250, 250, 255}, {250, 0, 250, 255}), "edge");
    edge->setPosition(25, 400);
    auto stamp = rendertest::spriteOf(rendertest::solidImage(12, 12, {250, 120, 0, 255}), "stamp");
    auto rt = eng::RenderTexture::create(200, 150);
    rt->clear(0, 0, 0, 0);
    rt->setAnchor({0, 0});
    rt->setPosition(600, 400);
    rt->setScale(1.5f);

    std::vector<eng::Node*> order = {background.get(), a.get(), rt.get(), b.get(), edge.get()};
    eng::Color4B clear = kBlack;
    bool overlay = false;
    const auto draw = [&] {
        renderer.beginFrame(clear);
        for (eng::Node* n : order) n->visit(renderer, eng::Affine::identity(), 1.0f);
        if (overlay) renderer.fillRect(eng::Rect(100, 100, 300, 200), {0, 0, 0, 128});
    };
    const auto stampAt = [&](float x, float y) {
        stamp->setPosition(x, y);
        rt->begin();
        rt->drawNode(stamp.get());
        rt->end();
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        long long mostRedrawn;  // pixels drawn again in the kept frame
        // The same where the window keeps its pixels, if fewer: it has no picture to catch up.
        long long mostRedrawnOnWindow = -1;
    };
    const Step steps[] = {
        {"the first frame", [] {}, framePixels},
        // The first frame changed all of it, so it went straight to the frame; the picture of
        // the last frame is drawn whole at the next one.
        {"nothing changed", [] {}, framePixels, 0},
        {"nothing changed again", [] {}, 0},
        {"a sprite moved", [&] { a->setPosition(310, 305); }, framePixels / 50},
        {"a sprite moved over the background's edge", [&] { edge->setPosition(28, 400); },
         framePixels / 200},
        // Nothing was drawn into it before, so the picture shows for the first time.
        {"a stamp into the clear render texture", [&] { stampAt(50, 60); }, framePixels / 10},
        {"another stamp", [&] { stampAt(100, 60); }, framePixels / 200},
        {"two stamps far apart", [&] { stampAt(10, 10), stampAt(180, 130); }, framePixels / 100},
        {"two sprites swapped in the order",
         [&] {
             order = {background.get(), b.get(), rt.get(), a.get(), edge.get()};
         },
         framePixels / 50},
        {"a sprite replaced by another picture",
         [&] {
             replacement->setPosition(a->position().x, a->position().y);
             order[3] = replacement.get();
             a.reset();
         },
         framePixels / 50},
        {"an overlay shown", [&] { overlay = true; }, framePixels / 10},
        {"the overlay gone", [&] { overlay = false; }, framePixels / 10},
        {"the render texture cleared", [&] { rt->clear(0, 0, 0, 0); }, framePixels / 10},
        {"another clear colour",
         [&] {
             clear = {40, 40, 40, 255};
         },
         framePixels},
        {"the background moved (most of the frame)", [&] { background->setPosition(24, 30); },
         framePixels},
        {"a sprite moved after that", [&] { b->setPosition(330, 310); }, framePixels,
         framePixels / 50},
        {"and another", [&] { b->setPosition(340, 310); }, framePixels / 50},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        renderer.setRedrawChangesOnly(true);
        draw();
        const eng::Image kept = renderer.readFrame();
        renderer.endFrame();
        const long long redrawn = renderer.redrawnPixels();
        renderer.setRedrawChangesOnly(false);
        draw();
        const eng::Image whole = renderer.readFrame();
        renderer.endFrame();
        const Difference d = differenceOf(kept, whole);
        EXPECT_LE(d.most, 2);
        EXPECT_EQ(d.over16, 0);
        EXPECT_LE(redrawn, windowKeepsPixels && step.mostRedrawnOnWindow >= 0
                               ? step.mostRedrawnOnWindow
                               : step.mostRedrawn);
    }
    renderer.setWindowKeepsPixels(false);
}

TEST(KeptFrame, EveryChangeShowsAsInAFrameDrawnWhole) {
    everyChangeShowsAsInAFrameDrawnWhole(false);
}

TEST(KeptFrame, OnAWindowThatKeepsItsPixelsEveryChangeShowsAsInAFrameDrawnWhole) {
    everyChangeShowsAsInAFrameDrawnWhole(true);
}

}  // namespace
