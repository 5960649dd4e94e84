// The visible box of a picture: every texel that is not fully transparent lies inside it, and
// only a picture with no translucent texel at all is called opaque.
#include <gtest/gtest.h>

#include <vector>

#include "engine/VisibleBox.h"

namespace {

struct Texel {
    int x, y;
    uint8_t alpha;
};

struct BoxCase {
    const char* name;
    int width, height;
    uint8_t fill;  // alpha of every texel before the listed ones are set
    std::vector<Texel> texels;
    eng::VisibleBox expected;
};

eng::Image pictureOf(const BoxCase& c) {
    eng::Image image(c.width, c.height);
    for (size_t i = 0; i < image.pixels().size(); i += 4) {
        // Colour in clear texels must not count: only alpha says what shows.
        image.pixels()[i] = 200;
        image.pixels()[i + 3] = c.fill;
    }
    for (const Texel& t : c.texels) image.pixels()[(size_t(t.y) * c.width + t.x) * 4 + 3] = t.alpha;
    return image;
}

TEST(VisibleBox, HoldsEveryTexelThatShowsAndNoMore) {
    const BoxCase cases[] = {
        {"all clear", 8, 6, 0, {}, {0, 0, 0, 0, false}},
        {"all opaque", 8, 6, 255, {}, {0, 0, 8, 6, true}},
        {"opaque but one texel nearly", 8, 6, 255, {{7, 5, 254}}, {0, 0, 8, 6, false}},
        {"translucent throughout", 5, 4, 1, {}, {0, 0, 5, 4, false}},
        {"one faint texel", 9, 7, 0, {{4, 3, 1}}, {4, 3, 1, 1, false}},
        {"the first texel", 9, 7, 0, {{0, 0, 255}}, {0, 0, 1, 1, false}},
        {"the last texel", 9, 7, 0, {{8, 6, 255}}, {8, 6, 1, 1, false}},
        {"two far apart", 20, 10, 0, {{3, 8, 9}, {15, 2, 255}}, {3, 2, 13, 7, false}},
        {"widest in a middle row",
         12,
         9,
         0,
         {{5, 1, 255}, {1, 4, 80}, {10, 4, 80}, {6, 7, 255}},
         {1, 1, 10, 7, false}},
        {"one column", 1, 5, 0, {{0, 2, 255}}, {0, 2, 1, 1, false}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::VisibleBox box = eng::VisibleBox::of(pictureOf(c));
        EXPECT_EQ(box.empty(), c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(box.x, c.expected.x);
            EXPECT_EQ(box.y, c.expected.y);
            EXPECT_EQ(box.width, c.expected.width);
            EXPECT_EQ(box.height, c.expected.height);
        }
        EXPECT_EQ(box.opaque, c.expected.opaque);
    }
}

TEST(VisibleBox, AnEmptyPictureShowsNothing) {
    EXPECT_TRUE(eng::VisibleBox::of(eng::Image()).empty());
    EXPECT_FALSE(eng::VisibleBox::of(eng::Image()).opaque);
}

}  // namespace
