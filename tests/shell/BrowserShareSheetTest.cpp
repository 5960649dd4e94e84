// The web build's share sheet: the saved picture goes to the browser as a download of its own
// name, and only a whole regular file does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ShellTest.h"
#include "platform/BrowserShareSheet.h"
#include "platform/DesktopPlatform.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

struct Offered {
    int calls = 0;
    std::string name, bytes;
};

DownloadOffer recorder(Offered* offered, bool accept = true) {
    return [offered, accept](const std::string& name, const std::string& bytes) {
        ++offered->calls;
        offered->name = name;
        offered->bytes = bytes;
        return accept;
    };
}

TEST(BrowserShareSheetTest, TheSavedPictureIsOfferedUnderItsName) {
    const std::string dir = freshFolder();
    const std::string picture = dir + "/Image_Save.png";
    const std::string bytes("\x89PNG\r\n\x1a\n\0picture", 16);
    std::ofstream(picture, std::ios::binary) << bytes;
    Offered offered;
    EXPECT_TRUE(offerSharedPicture(picture, recorder(&offered)));
    EXPECT_EQ(offered.calls, 1);
    EXPECT_EQ(offered.name, "Image_Save.png");
    EXPECT_EQ(offered.bytes, bytes) << "every byte, the zero byte too";
}

TEST(BrowserShareSheetTest, WhatIsNoWholePictureIsNeverOffered) {
    const std::string dir = freshFolder();
    const std::string fifo = dir + "/fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir + "/folder.png");
    const std::string huge = dir + "/huge.png";
    {
        std::ofstream out(huge, std::ios::binary);
        out.seekp(static_cast<std::streamoff>(kMaxSharedBytes));
        out.put('x');
    }
    for (const std::string& path :
         {dir + "/missing.png", fifo, dir + "/folder.png", huge, std::string()}) {
        Offered offered;
        EXPECT_FALSE(offerSharedPicture(path, recorder(&offered))) << path;
        EXPECT_EQ(offered.calls, 0) << path;
    }
}

TEST(BrowserShareSheetTest, ARefusedDownloadIsAFailure) {
    const std::string picture = freshFolder() + "/Image_Save.png";
    std::ofstream(picture, std::ios::binary) << "png";
    Offered offered;
    EXPECT_FALSE(offerSharedPicture(picture, recorder(&offered, false)));
    EXPECT_EQ(offered.calls, 1);
    EXPECT_FALSE(offerSharedPicture(picture, DownloadOffer())) << "no browser to offer it to";
}

// The platform side hands the share sheet the picture of the writable folder the game saved.
TEST(BrowserShareSheetTest, ThePlatformHandsTheSavedPathToTheSheet) {
    const std::string dir = freshFolder();
    auto driver = launch(dir);
    std::vector<std::string> shared;
    driver->platform().setShareSheet([&](const std::string& path) { shared.push_back(path); });
    // The home screen's share button saves the picture, then calls the platform side.
    std::string error;
    for (const char* line : {"frames 30", "tap 538 203", "frames 30", "tap 380 650", "wait 2.5"})
        ASSERT_TRUE(driver->runLine(line, &error)) << error;
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(fs::path(shared[0]).filename(), "Image_Save.png");
    EXPECT_TRUE(fs::equivalent(fs::path(shared[0]).parent_path(), dir));
    EXPECT_TRUE(fs::is_regular_file(shared[0]));
}

}  // namespace
}  // namespace shell_test
