// The PNG encoder: pictures of every shape come back pixel for pixel through the system's PNG
// decoder, whether the picture was compressed in one band or in several joined ones.
#include <random>

#include "RenderTest.h"
#include "engine/PngEncoder.h"

namespace {

// Noise where every byte differs keeps the compressor from hiding a band joined wrongly; flat
// runs show that matches which would reach over a band's start are not used.
eng::Image testPicture(int w, int h, bool noisy) {
    eng::Image image(w, h);
    std::mt19937 random(uint32_t(w * 7919 + h));
    for (size_t i = 0; i < image.pixels().size(); ++i)
        image.pixels()[i] = noisy ? uint8_t(random()) : uint8_t((i / 4 / 97) * 31 + i % 4);
    return image;
}

TEST(PngEncoder, PicturesOfEveryShapeDecodeToTheSamePixels) {
    struct Case {
        const char* name;
        int w, h;
        bool noisy;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, true},
        {"one long row", 4000, 1, true},
        {"one tall column", 1, 3000, false},
        {"a window frame of noise, in bands", 1024, 768, true},
        {"a window frame of flat runs, in bands", 1024, 768, false},
        {"rows that do not split evenly", 333, 1001, true},
    };
    const std::string dir = rendertest::freshDir("png-encoder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Image picture = testPicture(c.w, c.h, c.noisy);
        const std::string path = dir + "/picture.png";
        ASSERT_TRUE(picture.savePng(path));
        const eng::Image loaded = eng::Image::load(path);
        ASSERT_EQ(loaded.width(), c.w);
        ASSERT_EQ(loaded.height(), c.h);
        EXPECT_TRUE(loaded.pixels() == picture.pixels());
    }
}

TEST(PngEncoder, NothingToEncodeGivesNoBytes) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_TRUE(eng::encodeRgbaPng(nullptr, 4, 4).empty());
    EXPECT_TRUE(eng::encodeRgbaPng(pixel, 0, 1).empty());
    EXPECT_TRUE(eng::encodeRgbaPng(pixel, 1, -1).empty());
    EXPECT_TRUE(eng::Image().encodePng().empty());
}

}  // namespace
