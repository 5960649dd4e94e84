// Pictures made smaller with a box filter: each new pixel is the mean of what it covers.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/ImageScale.h"

namespace {

eng::Image filled(int width, int height, uint32_t (*colourAt)(int x, int y)) {
    eng::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colourAt(x, y);
            uint8_t* p = &image.pixels()[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8),
            p[3] = uint8_t(c);
        }
    return image;
}

TEST(ImageScale, EachPixelIsTheMeanOfWhatItCovers) {
    struct Case {
        const char* what;
        eng::Image source;
        int width, height;
        int x, y;
        uint32_t expected;
    } cases[] = {
        // Two by two source pixels for each: black and white columns average to grey.
        {"halves", filled(4, 4, [](int x, int) { return x % 2 ? 0xffffffffu : 0x000000ffu; }), 2, 2,
         1, 1, 0x808080ffu},
        // Three to two: the middle source column counts half for each side.
        {"fractions", filled(3, 1, [](int x, int) { return x == 1 ? 0x000000ffu : 0xc8c8c8ffu; }),
         2, 1, 0, 0, 0x858585ffu},
        // A transparent red pixel does not tint the opaque blue beside it.
        {"alpha", filled(2, 1, [](int x, int) { return x ? 0x0000ffffu : 0xff000000u; }), 1, 1, 0,
         0, 0x0000ff80u},
        // The camera's photo to the album page's size: a quarter stays its colour.
        {"photo to page",
         filled(1024, 768, [](int x, int y) { return x < 512 && y < 384 ? 0xff0000ffu : 0xffu; }),
         240, 180, 119, 89, 0xff0000ffu},
        {"photo to page, the edge",
         filled(1024, 768, [](int x, int y) { return x < 512 && y < 384 ? 0xff0000ffu : 0xffu; }),
         240, 180, 120, 89, 0x000000ffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Image small = eng::boxScaled(c.source, c.width, c.height);
        ASSERT_EQ(small.width(), c.width);
        ASSERT_EQ(small.height(), c.height);
        EXPECT_EQ(small.pixelRGBA(c.x, c.y), c.expected) << std::hex << small.pixelRGBA(c.x, c.y);
    }
}

TEST(ImageScale, NothingToScaleGivesAnEmptyPicture) {
    EXPECT_EQ(eng::boxScaled(eng::Image(), 240, 180).width(), 0);
    EXPECT_EQ(eng::boxScaled(eng::Image(4, 4), 0, 180).width(), 0);
}

}  // namespace
