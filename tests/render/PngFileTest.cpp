// Pictures on disk: PNG writes that never corrupt an earlier file, and pictures that cannot be
// read becoming a visible placeholder instead of a crash.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

#include "RenderTest.h"
#include "tests/support/FullFolder.h"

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
        EXPECT_FALSE(tempFilesLeft(dir));
    }
}

// A full disk: the PNG is not whole, so the save fails, the earlier picture stays byte for byte
// and no temporary file is left. breakDisk runs after the earlier picture is written and
// returns what keeps the disk full while it lives.
void expectFullDiskKeepsTheEarlierPicture(const std::string& dir,
                                          const std::function<std::shared_ptr<void>()>& breakDisk) {
    eng::Image bigger = rendertest::solidImage(300, 200, {0, 0, 0, 255});
    std::mt19937 noise(7);  // noise does not compress: the PNG is far past the limit
    for (uint8_t& byte : bigger.pixels()) byte = static_cast<uint8_t>(noise());
    const std::string path = dir + "/Image_Save.png";
    ASSERT_TRUE(rendertest::solidImage(4, 4, {1, 2, 3, 255}).savePng(path));
    const std::string before = readBytes(path);
    bool saved;
    {
        const std::shared_ptr<void> full = breakDisk();
        saved = bigger.savePng(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(readBytes(path) == before) << "the earlier picture was changed";
    EXPECT_FALSE(tempFilesLeft(dir));
}

TEST(PngFile, FailedWriteOfAFileTooLargeKeepsTheEarlierPicture) {
    expectFullDiskKeepsTheEarlierPicture(rendertest::freshDir("png-limit"), [] {
        return std::make_shared<testsupport::FileSizeLimit>(4096);
    });
}

TEST(PngFile, FullFileSystemKeepsTheEarlierPicture) {
    const std::string dir = rendertest::freshDir("png-full");
    testsupport::FullFolder mount(dir);
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    expectFullDiskKeepsTheEarlierPicture(dir, [&mount] {
        mount.fill();
        return std::shared_ptr<void>();
    });
}

// A link planted where a temporary file might be made must never be written through.
TEST(PngFile, PlantedLinksAreNeverWrittenThrough) {
    const std::string dir = rendertest::freshDir("png-planted");
    const std::string victim = dir + "/victim.txt";
    std::ofstream(victim) << "keep me";
    const std::string path = dir + "/x.png";
    // The names a guessable scheme would use: the target's name with the process id.
    for (const std::string& guess : {path + ".tmp-" + std::to_string(getpid()),
                                     dir + "/.x.png.tmp-" + std::to_string(getpid())})
        fs::create_symlink(victim, guess);
    ASSERT_TRUE(rendertest::solidImage(5, 5, {9, 9, 9, 255}).savePng(path));
    EXPECT_EQ(readBytes(victim), "keep me");
    EXPECT_EQ(eng::Image::load(path).width(), 5);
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
