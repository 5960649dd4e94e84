// The stand draws its still hats from a cached layer of the renderer: while the top hat turns
// the layer is not drawn again, the frame shows what the scene drawn picture by picture shows,
// and the dump lists the same nodes as a scene that never drew a layer.
#include <cstdlib>
#include <string>

#include "engine/CachedChildren.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

// The largest channel difference and how many pixels differ by more than 16.
std::pair<int, long long> differenceOf(const eng::Image& a, const eng::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return {255, 1};
    int most = 0;
    long long over16 = 0;
    for (size_t i = 0; i < a.pixels().size(); i += 4) {
        int m = 0;
        for (size_t c = 0; c < 4; ++c)
            m = std::max(m, std::abs(a.pixels()[i + c] - b.pixels()[i + c]));
        most = std::max(most, m);
        if (m > 16) ++over16;
    }
    return {most, over16};
}

class DressupHatLayer : public DressupTest {
  protected:
    eng::Image frame(bool cached) {
        eng::Renderer& renderer = *eng::Director::instance().renderer();
        renderer.setDrawCachedLayers(cached);
        EXPECT_TRUE(eng::Director::instance().drawScene());
        eng::Image image = renderer.readFrame();
        renderer.setDrawCachedLayers(true);
        return image;
    }
};

TEST_F(DressupHatLayer, TheTopHatTurnsOverStillHatsDrawnFromALayer) {
    enter(1);
    std::string taps;
    for (int i = 0; i < 60; ++i) taps += tapSlot(1 + i % 4);
    run(taps);
    const json before = state()["nodes"];
    ASSERT_NE(eng::Director::instance().renderer(), nullptr);
    eng::Renderer& renderer = *eng::Director::instance().renderer();
    ASSERT_TRUE(renderer.drawsCachedLayers());

    // The newest hat picked and turned while the control is held.
    run(tapAt(kNewHat[0], kNewHat[1]) + touch("began", kRotateLeft[0], kRotateLeft[1]));
    for (unsigned i = 0; i <= eng::CachedChildren::kStillFrames + 1; ++i) {
        run("frames 1\n");
        frame(true);
    }
    const unsigned long long settled = renderer.cachedLayerRedraws();
    EXPECT_GT(settled, 0u) << "the still hats are not drawn from a layer";
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        run("frames 1\n");
        const eng::Image cached = frame(true);
        const auto [most, over16] = differenceOf(cached, frame(false));
        EXPECT_LE(most, 2);
        EXPECT_EQ(over16, 0);
    }
    EXPECT_EQ(renderer.cachedLayerRedraws(), settled);
    run(touch("ended", kRotateLeft[0], kRotateLeft[1]) + "frames 1\n");

    // The same nodes, the turned hat aside: a layer is the renderer's, not the scene's.
    const json after = state()["nodes"];
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]["name"], before[i]["name"]);
}

}  // namespace
}  // namespace dressup_test
