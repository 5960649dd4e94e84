// A kept picture drawn by a keep is encoded only when it is asked for, once for all its
// copies, and reads back as the pixels drawn; bytes read from a file are shown as they decode.
#include <gtest/gtest.h>

#include "engine/PngDecoder.h"
#include "makeover/KeptPng.h"

namespace {

eng::Image gradient(int width, int height) {
    eng::Image image(width, height);
    std::vector<uint8_t>& px = image.pixels();
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + i / 5);
    return image;
}

}  // namespace

TEST(KeptPngTest, PixelsAreEncodedOnceWhenAskedAndReadBackTheSame) {
    const eng::Image drawn = gradient(64, 48);
    const KeptPng picture = KeptPng::ofPixels(drawn);
    const KeptPng copy = picture;
    EXPECT_FALSE(picture.empty());
    EXPECT_FALSE(copy.encoded()) << "nothing is encoded before the file is made";
    int width = 0, height = 0;
    ASSERT_TRUE(picture.size(&width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);

    const std::string& png = copy.png();
    EXPECT_TRUE(picture.encoded()) << "a copy shares the encoding";
    EXPECT_EQ(&picture.png(), &png);
    eng::Image back;
    ASSERT_TRUE(eng::decodePng(png, "the kept picture", &back));
    EXPECT_EQ(back.width(), 64);
    EXPECT_EQ(back.pixels(), drawn.pixels());

    // The bytes as a file gives them back: the same size and pixels, without a second encode.
    const KeptPng read(png);
    EXPECT_TRUE(read.encoded());
    ASSERT_TRUE(read.size(&width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    eng::Image shown;
    ASSERT_TRUE(read.pixels("the kept picture", &shown));
    EXPECT_EQ(shown.pixels(), drawn.pixels());
    EXPECT_FALSE(read.samePicture(picture));
}

TEST(KeptPngTest, NoPixelsAndBrokenBytesAreNoPicture) {
    EXPECT_TRUE(KeptPng::ofPixels(eng::Image()).empty());
    EXPECT_TRUE(KeptPng(std::string()).empty());
    EXPECT_TRUE(KeptPng().png().empty());
    const KeptPng broken(std::string("\x89PNG\r\n\x1a\n broken", 15));
    int width = 0, height = 0;
    EXPECT_FALSE(broken.size(&width, &height));
    eng::Image shown;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(broken.pixels("the kept picture", &shown));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}
