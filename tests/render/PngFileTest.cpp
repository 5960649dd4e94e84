// Pictures on disk: PNG writes that never corrupt an earlier file, and pictures that cannot be
// read becoming a visible placeholder instead of a crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderTest.h"

namespace {

namespace fs = std::filesystem;
using rendertest::colorNear;
using rendertest::pixelAt;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool tempFilesLeft(const std::string& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    }
    return false;
}

TEST(PngFile, SaveReplacesAnEarlierFileAndLoadsBackWithAlpha) {
    const std::string dir = rendertest::freshDir("png-replace");
    const std::string path = dir + "/shot.png";
    ASSERT_TRUE(rendertest::solidImage(8, 4, {255, 0, 0, 255}).savePng(path));
    eng::Image second = rendertest::solidImage(5, 3, {10, 20, 30, 40});
    rendertest::fillRect(second, 4, 2, 1, 1, {200, 100, 50, 0});
    ASSERT_TRUE(second.savePng(path));
    const eng::Image loaded = eng::Image::load(path);
    ASSERT_EQ(loaded.width(), 5);
    ASSERT_EQ(loaded.height(), 3);
    EXPECT_EQ(loaded.pixels(), second.pixels());
    EXPECT_FALSE(tempFilesLeft(dir));
}

// Each case breaks the write a different way; the earlier file must survive byte for byte and
// no temporary file may be left behind.
TEST(PngFile, FailedSaveReturnsFalseAndLeavesTheEarlierFile) {
    const eng::Image picture = rendertest::solidImage(6, 6, {0, 0, 255, 255});
    const std::string tempSuffix = ".tmp-" + std::to_string(getpid());
    struct Case {
        const char* name;
        // Prepares the folder; returns the path to save to.
        std::function<std::string(const std::string& dir)> prepare;
    };
    const Case cases[] = {
        {"missing folder", [](const std::string& dir) { return dir + "/no/such/folder/x.png"; }},
        {"folder is a file",
         [](const std::string& dir) {
             std::ofstream(dir + "/plain").put('x');
             return dir + "/plain/x.png";
         }},
        {"temporary name taken by a folder",
         [&](const std::string& dir) {
             fs::create_directories(dir + "/x.png" + tempSuffix + "/inside");
             return dir + "/x.png";
         }},
        {"target is a folder",
         [](const std::string& dir) {
             fs::create_directories(dir + "/x.png/inside");
             return dir + "/x.png";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = rendertest::freshDir("png-fail");
        const std::string earlier = dir + "/earlier.png";
        ASSERT_TRUE(picture.savePng(earlier));
        const std::string before = readBytes(earlier);
        const std::string path = c.prepare(dir);
        EXPECT_FALSE(picture.savePng(path));
        EXPECT_EQ(readBytes(earlier), before);
        EXPECT_FALSE(fs::is_regular_file(dir + "/x.png" + tempSuffix));
        EXPECT_FALSE(fs::is_regular_file(path + tempSuffix));
    }
}

TEST(PngFile, FolderWithoutWriteAccessKeepsItsFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::string dir = rendertest::freshDir("png-readonly");
    const std::string path = dir + "/Image_Save.png";
    ASSERT_TRUE(rendertest::solidImage(4, 4, {1, 2, 3, 255}).savePng(path));
    const std::string before = readBytes(path);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(rendertest::solidImage(9, 9, {9, 9, 9, 9}).savePng(path));
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(tempFilesLeft(dir));
}

TEST(PngFile, EmptyPictureIsNotSaved) {
    const std::string path = rendertest::freshDir("png-empty") + "/x.png";
    EXPECT_FALSE(eng::Image().savePng(path));
    EXPECT_FALSE(fs::exists(path));
}

// A picture that is missing or broken still gives a texture: a small magenta placeholder that
// draws, flagged so the game and its tests can tell.
TEST(TextureFile, UnreadablePicturesBecomeAPlaceholder) {
    const std::string dir = rendertest::freshDir("texture-files");
    ASSERT_TRUE(rendertest::solidImage(30, 20, {0, 255, 0, 255}).savePng(dir + "/good.png"));
    std::ofstream(dir + "/broken.png") << "not a picture at all";
    std::ofstream(dir + "/empty.png");
    const struct {
        const char* file;
        bool placeholder;
        float width, height;
    } cases[] = {
        {"good.png", false, 30, 20},
        {"missing.png", true, 2, 2},
        {"broken.png", true, 2, 2},
        {"empty.png", true, 2, 2},
    };
    eng::Renderer& renderer = rendertest::useRenderer(rendertest::Backend::Gl);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto texture = eng::Texture::load(dir + "/" + c.file, c.file);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->name(), c.file);
        EXPECT_EQ(texture->isPlaceholder(), c.placeholder);
        EXPECT_EQ(texture->size(), eng::Size(c.width, c.height));
        auto sprite = eng::Sprite::createWithTexture(texture);
        sprite->setPosition(40, 40);
        sprite->setScale(10);
        renderer.beginFrame({0, 0, 0, 255});
        sprite->visit(renderer, eng::Affine::identity(), 1.0f);
        const eng::Color4B shown = pixelAt(renderer.readFrame(), 40, 728);
        EXPECT_TRUE(colorNear(
            shown, c.placeholder ? eng::Color4B{255, 0, 255, 255} : eng::Color4B{0, 255, 0, 255},
            2));
    }
}

}  // namespace
