// Pictures land where the design space says: y up, exact fit onto the frame, flips, rotation.
#include <vector>

#include "RenderTest.h"

namespace {

using eng::Color4B;
using rendertest::colorNear;
using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::pixelAt;

// Renders one node tree over black, with no parent transform and full opacity, and reads the frame
// back. Clearing on each call lets a test move one sprite and draw again without traces of its
// former place.
eng::Image drawAlone(eng::Renderer& renderer, eng::Node& node) {
    renderer.beginFrame(kBlack);
    node.visit(renderer, eng::Affine::identity(), 1.0f);
    return renderer.readFrame();
}

TEST(Drawing, HeadlessFrameIsTheDesignSizeOnGl) {
    eng::Renderer& renderer = rendertest::useRenderer(rendertest::Backend::Gl);
    // Either name is accepted, since desktop GL and GL ES are both GL back ends.
    EXPECT_TRUE(renderer.backendName() == "opengl" || renderer.backendName() == "opengles2")
        << renderer.backendName();
    EXPECT_TRUE(renderer.supportsAlphaOnlyErase());
    const eng::Image frame =
        drawAlone(renderer, *rendertest::spriteOf(rendertest::solidImage(4, 4, kGreen), "dot"));
    EXPECT_EQ(frame.width(), 1024);
    EXPECT_EQ(frame.height(), 768);
}

// A 20 x 20 sprite centred on a design point shows at that point counted from the bottom, and
// not where a y-down mapping would put it.
TEST(Drawing, SpriteShowsAtItsDesignPointWithYUp) {
    eng::Renderer& renderer = rendertest::useRenderer(rendertest::Backend::Gl);
    auto sprite = rendertest::spriteOf(rendertest::solidImage(20, 20, kGreen), "square");
    const struct { float x, y; } cases[] = {{100, 100}, {900, 700}, {512, 300}, {30, 740}};
    // No y here is near 384, the middle of the frame, where the right row and the mirrored row
    // would coincide and the last check below could not tell them apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        sprite->setPosition(c.x, c.y);
        const eng::Image frame = drawAlone(renderer, *sprite);
        // Frame rows count down from the top, so design y 100 is row 768 - 100 = 668.
        const int px = int(c.x), py = 768 - int(c.y);
        EXPECT_TRUE(colorNear(pixelAt(frame, px, py), kGreen, 2));
        // The square reaches 10 pixels from its centre: 8 to the right and 8 up is still inside,
        // while 13 to the right or 13 down is outside.
        EXPECT_TRUE(colorNear(pixelAt(frame, px + 8, py - 8), kGreen, 2));
        EXPECT_TRUE(colorNear(pixelAt(frame, px + 13, py), kBlack, 2));
        EXPECT_TRUE(colorNear(pixelAt(frame, px, py + 13), kBlack, 2));
        // The row a y-down mapping would use: for the point (512, 300) the square is at row 468,
        // and row 300 must stay black.
        EXPECT_TRUE(colorNear(pixelAt(frame, px, int(c.y)), kBlack, 2));
    }
}

// A frame of another size gets the whole design space, stretched in x and y independently.
TEST(Drawing, DesignSpaceIsStretchedExactlyOntoTheFrame) {
    // This test makes its own renderer because the shared one has a 1024 x 768 frame. Halving x
    // while y shrinks to 600 / 768 makes the two scales differ, so a uniform scale would fail.
    std::unique_ptr<eng::Renderer> renderer = eng::Renderer::createOffscreen(512, 600);
    ASSERT_TRUE(renderer);
    auto background = rendertest::spriteOf(rendertest::solidImage(1024, 768, kBlue), "bg");
    background->setPosition(512, 384);
    auto square = rendertest::spriteOf(rendertest::solidImage(100, 100, kGreen), "square");
    // A child is placed from its parent's lower left corner. The background fills the design space
    // exactly, so that corner is the design origin and (200, 200) means the same point in both.
    square->setPosition(200, 200);  // design box x 150..250, y 150..250
    background->addChild(std::move(square));
    renderer->beginFrame(kBlack);
    background->visit(*renderer, eng::Affine::identity(), 1.0f);
    const eng::Image frame = renderer->readFrame();
    ASSERT_EQ(frame.width(), 512);
    ASSERT_EQ(frame.height(), 600);
    // The outermost pixels must be blue as well: a frame that was letterboxed or a pixel short
    // would show black there.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {511, 0}, {0, 599}, {511, 599}}) {
        EXPECT_TRUE(colorNear(pixelAt(frame, x, y), kBlue, 2)) << x << ", " << y;
    }
    // x: 150..250 / 2 = 75..125; y from the top: (768 - 250..150) * 600 / 768 = 404.7..482.8.
    EXPECT_TRUE(colorNear(pixelAt(frame, 100, 443), kGreen, 2));
    // These two points lie two or three pixels inside opposite corners of the square, and the four
    // blue ones lie about as far beyond each side. For example, x 77 is inside the left edge at 75
    // and x 72 is outside it.
    EXPECT_TRUE(colorNear(pixelAt(frame, 77, 407), kGreen, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 123, 480), kGreen, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 72, 443), kBlue, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 128, 443), kBlue, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 100, 401), kBlue, 2));
    EXPECT_TRUE(colorNear(pixelAt(frame, 100, 486), kBlue, 2));
}

// A 40 x 20 picture, red on its left half and blue on its right, at (300, 300).
TEST(Drawing, FlipsAndClockwiseRotationTurnThePicture) {
    eng::Renderer& renderer = rendertest::useRenderer(rendertest::Backend::Gl);
    eng::Image picture = rendertest::solidImage(40, 20, kRed);
    rendertest::fillRect(picture, 20, 0, 20, 20, kBlue);
    auto sprite = rendertest::spriteOf(picture, "halves");
    sprite->setPosition(300, 300);
    // Each half is 20 wide, so its middle lies 10 from the sprite's centre, and that is the point
    // tested. The flip applies before the turn: in the last case it moves red to the right end,
    // and the clockwise quarter turn then takes that end down, to (300, 290).
    const struct {
        bool flipX;
        float rotation;
        float leftX, leftY;  // design point that must show the left half
        float rightX, rightY;
    } cases[] = {
        {false, 0, 290, 300, 310, 300},   {true, 0, 310, 300, 290, 300},
        {false, 90, 300, 310, 300, 290},   // clockwise: the left end goes up
        {false, -90, 300, 290, 300, 310},  // counter-clockwise: the left end goes down
        {true, 90, 300, 290, 300, 310},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " rotation " << c.rotation);
        sprite->setFlipX(c.flipX);
        sprite->setRotation(c.rotation);
        const eng::Image frame = drawAlone(renderer, *sprite);
        // Converts design y to a frame row, as y 310 becomes row 458. Testing both halves also
        // catches a sprite that is turned the right way but shifted.
        EXPECT_TRUE(colorNear(pixelAt(frame, int(c.leftX), 768 - int(c.leftY)), kRed, 2));
        EXPECT_TRUE(colorNear(pixelAt(frame, int(c.rightX), 768 - int(c.rightY)), kBlue, 2));
    }
}

TEST(Drawing, FlipYSwapsTopAndBottom) {
    eng::Renderer& renderer = rendertest::useRenderer(rendertest::Backend::Gl);
    // Image rows start at the top, so filling from row 20 colours the lower half, although y
    // points up when the sprite is drawn.
    eng::Image picture = rendertest::solidImage(20, 40, kRed);  // red top half
    rendertest::fillRect(picture, 0, 20, 20, 20, kBlue);        // blue bottom half
    auto sprite = rendertest::spriteOf(picture, "stack");
    sprite->setPosition(500, 400);
    for (bool flip : {false, true}) {
        sprite->setFlipY(flip);
        const eng::Image frame = drawAlone(renderer, *sprite);
        // Design y 410 is 10 above the centre and y 390 is 10 below it, the middles of the two
        // 20-pixel halves.
        EXPECT_TRUE(colorNear(pixelAt(frame, 500, 768 - 410), flip ? kBlue : kRed, 2)) << flip;
        EXPECT_TRUE(colorNear(pixelAt(frame, 500, 768 - 390), flip ? kRed : kBlue, 2)) << flip;
    }
}

TEST(Drawing, OpacityOfNodeAndParentTintsThePicture) {
    eng::Renderer& renderer = rendertest::useRenderer(rendertest::Backend::Gl);
    // A plain node draws no picture itself, so any dimming it causes must have been passed down to
    // its child.
    auto parent = std::make_unique<eng::Node>();
    parent->setOpacity(128);
    // The parent takes ownership, and the pointer returned by add stays usable while the parent
    // lives.
    auto* sprite = parent->add(
        rendertest::spriteOf(rendertest::solidImage(20, 20, {255, 255, 255, 255}), "w"));
    sprite->setPosition(200, 200);
    sprite->setOpacity(128);
    // Drawing starts from the parent, since visiting the sprite directly would leave out the
    // parent's opacity and give 128 instead of 64.
    const eng::Image frame = drawAlone(renderer, *parent);
    // 255 * 128/255 * 128/255 = 64 over black.
    EXPECT_TRUE(colorNear(pixelAt(frame, 200, 568), {64, 64, 64, 255}, 3));
}

}  // namespace
