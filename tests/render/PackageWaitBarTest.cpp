// The bar a window shows while the scene the child asked for waits for the rest of the package:
// its filled part grows with the share that has arrived.
#include "RenderTest.h"
#include "engine/PackageStream.h"

namespace {

using rendertest::colorNear;
using rendertest::pixelAt;

// The bar's inside runs from x 266 to 758 at y 108..128 (design points, y up).
constexpr int kBarY = 768 - 118;
constexpr eng::Color4B kFilled{255, 112, 67, 255}, kEmpty{70, 70, 80, 255};

TEST(PackageWaitBar, FillsWithTheShareThatArrived) {
    eng::Renderer& renderer = rendertest::useRenderer(rendertest::Backend::Gl);
    const struct {
        float share;
        int lastFilledX;  // -1: nothing filled
    } cases[] = {{0.0f, -1}, {0.25f, 388}, {0.5f, 510}, {1.0f, 756}, {3.0f, 756}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.share);
        renderer.beginFrame(rendertest::kBlue);
        eng::package::drawProgress(renderer, c.share);
        const eng::Image frame = renderer.readFrame();
        EXPECT_TRUE(colorNear(pixelAt(frame, 270, kBarY), c.lastFilledX < 0 ? kEmpty : kFilled, 3));
        if (c.lastFilledX >= 0) {
            EXPECT_TRUE(colorNear(pixelAt(frame, c.lastFilledX, kBarY), kFilled, 3));
        }
        if (c.lastFilledX >= 0 && c.lastFilledX < 750) {
            EXPECT_TRUE(colorNear(pixelAt(frame, c.lastFilledX + 6, kBarY), kEmpty, 3));
        }
        // The scene shows through, dimmed.
        EXPECT_TRUE(colorNear(pixelAt(frame, 10, 10), {0, 0, 165, 255}, 4));
    }
}

// Outside a browser the package is whole: nothing ever waits.
TEST(PackageWaitBar, ANativeRunHasTheWholePackage) {
    EXPECT_TRUE(eng::package::restArrived());
    EXPECT_FLOAT_EQ(eng::package::restProgress(), 1.0f);
}

}  // namespace
