// Sharing a picture of the home screen.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "ShellTest.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "tests/support/FullFolder.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

// Width, height and colour type of a PNG file from its header; colour type 6 is RGBA.
struct PngHeader {
    int width = 0, height = 0, colourType = -1;
};
PngHeader readPngHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[26] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    PngHeader h;
    if (!in || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return h;
    h.width = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h.height = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    h.colourType = b[25];
    return h;
}

// Mean absolute difference per channel of two pictures over a box given in design points
// (x, y of the bottom-left corner, y up).
double meanDifference(const eng::Image& a, const eng::Image& b, float x, float y, float w,
                      float h) {
    double sum = 0;
    long count = 0;
    for (int py = static_cast<int>(768 - (y + h)); py < static_cast<int>(768 - y); ++py) {
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
            const uint32_t pa = a.pixelRGBA(px, py), pb = b.pixelRGBA(px, py);
            for (int shift = 0; shift < 32; shift += 8)
                sum += std::abs(static_cast<int>((pa >> shift) & 0xff) -
                                static_cast<int>((pb >> shift) & 0xff));
            count += 4;
        }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
}

class ShareTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        goHome();
        picture_ = folder_ + "/Image_Save.png";
    }
    void share() { run(tapOn("Share_Icon")); }
    // See the tests of failed writes below.
    void expectFailedShareKeepsTheEarlierPicture(
        const std::string& folder, const std::function<std::shared_ptr<void>()>& makeUnwritable);
    int shares() const { return countLog(state(), "Image Captured Successfully"); }
    eng::Node* homeNode(const std::string& name) const {
        eng::Node* layer = eng::Director::instance().runningScene()->mainLayer();
        if (name == "Start_Button") return layer->childByName("Start_Menu")->childByName(name);
        return layer->childByName(name);
    }
    // A shot of the home screen with the named nodes hidden for it.
    eng::Image shotWithout(const std::vector<std::string>& hidden, const std::string& file) {
        for (const std::string& n : hidden) homeNode(n)->setVisible(false);
        run("shot " + folder_ + "/" + file + "\n");
        for (const std::string& n : hidden) homeNode(n)->setVisible(true);
        return eng::Image::load(folder_ + "/" + file);
    }
    std::string picture_;
};

TEST_F(ShareTest, PictureShowsTheTitleAndTheIconsButNotTheStartButton) {
    ASSERT_TRUE(resourcesPresent({"Main-Screen.png", "start_ipad.png", "set_3.png", "set_5.png"}))
        << "the package pictures are missing from " << FANGCOIF_RESOURCES_DIR;
    share();
    json s = state();
    EXPECT_EQ(countLog(s, "Image Captured Successfully"), 1);
    const PngHeader header = readPngHeader(picture_);
    EXPECT_EQ(header.width, 1024);
    EXPECT_EQ(header.height, 768);
    EXPECT_EQ(header.colourType, 6) << "the picture has no alpha channel";

    const eng::Image shared = eng::Image::load(picture_);
    ASSERT_EQ(shared.width(), 1024);
    const eng::Image everything = shotWithout({}, "all.png");
    const eng::Image noStart = shotWithout({"Start_Button"}, "no_start.png");
    const eng::Image titleOnly =
        shotWithout({"Start_Button", "Sound_Icon", "Share_Icon"}, "title.png");

    const json start = node("Start_Button");
    const float sw = start["width"], sh = start["height"];
    const float sx = start["world"][0].get<float>() - sw / 4,
                sy = start["world"][1].get<float>() - sh / 4;
    EXPECT_LT(meanDifference(shared, noStart, sx, sy, sw / 2, sh / 2), 4.0)
        << "the Start button's area should show the title picture";
    EXPECT_GT(meanDifference(shared, everything, sx, sy, sw / 2, sh / 2), 10.0)
        << "the Start button shows in the shared picture";

    for (const char* icon : {"Sound_Icon", "Share_Icon"}) {
        SCOPED_TRACE(icon);
        const json n = node(icon);
        const float w = n["box"][2], h = n["box"][3];
        const float x = n["box"][0].get<float>() + w / 4, y = n["box"][1].get<float>() + h / 4;
        EXPECT_LT(meanDifference(shared, everything, x, y, w / 2, h / 2), 4.0);
        EXPECT_GT(meanDifference(shared, titleOnly, x, y, w / 2, h / 2), 10.0)
            << "the icon is missing from the shared picture";
    }
    // The Start button is shown again once the picture is taken.
    EXPECT_EQ(node("Start_Button")["visible"], true);
    EXPECT_EQ(s["platform"].back(),
              json({{"method", "SaveImageAndroidJNI"}, {"args", {"Image_Save.png"}}}));
}

// With the view squeezed for a banner the picture is what the screen shows, squeezed once.
TEST_F(ShareTest, PictureOfASqueezedViewIsTheScreenAsSeen) {
    run("platform ScaleMyView 90\nwait 0.6\n");
    share();
    ASSERT_EQ(shares(), 1);
    const eng::Image shared = eng::Image::load(picture_);
    ASSERT_EQ(shared.width(), 1024);
    const eng::Image noStart = shotWithout({"Start_Button"}, "squeezed_no_start.png");
    // Above the strip that the squeeze frees at the bottom.
    EXPECT_LT(meanDifference(shared, noStart, 0, 90, 1024, 678), 4.0);
}

TEST_F(ShareTest, TouchesAndStartWaitTwoSecondsTheMoreButtonHalfASecond) {
    const int shows = countCalls(state(), "showMore");
    const int hides = countCalls(state(), "hideMore");
    run("touch began " + tapOn("Share_Icon").substr(4));
    run("frames 28\n");
    EXPECT_EQ(countCalls(state(), "hideMore"), hides + 1);
    EXPECT_EQ(countCalls(state(), "showMore"), shows);
    run("frames 4\n");
    EXPECT_EQ(countCalls(state(), "showMore"), shows + 1);
    EXPECT_EQ(node("Start_Button")["enabled"], false);

    // Within the two seconds: a second share and Start are ignored, the back key works.
    run("touch ended 0 0\nwait 1\n" + tapOn("Share_Icon") + tapOn("Start_Button") +
        "frames 1\nkey back\n");
    json s = state();
    EXPECT_EQ(s["scene"], "HelloWorld");
    EXPECT_EQ(countLog(s, "Image Captured Successfully"), 1);
    EXPECT_EQ(countCalls(s, "SaveImageAndroidJNI"), 1);
    EXPECT_EQ(countCalls(s, "getInstance"), 1);

    run("wait 0.6\n");
    EXPECT_EQ(node("Start_Button")["enabled"], true);
    share();
    EXPECT_EQ(shares(), 2);
    EXPECT_EQ(countCalls(state(), "SaveImageAndroidJNI"), 2);
}

TEST_F(ShareTest, EveryShareOverwritesTheSameFile) {
    share();
    ASSERT_EQ(readPngHeader(picture_).width, 1024);
    std::ofstream(picture_, std::ios::binary | std::ios::trunc) << "not a picture";
    ASSERT_EQ(readPngHeader(picture_).width, 0);
    run("wait 2.1\n");
    share();
    EXPECT_EQ(shares(), 2);
    EXPECT_EQ(readPngHeader(picture_).width, 1024);
    // The write leaves nothing else behind.
    for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "Image_Save.png" || name == "settings.json") << name;
    }
}

TEST_F(ShareTest, AFolderThatCannotBeWrittenIsSurvivedAndOpensNoShareSheet) {
    // The writable folder becomes a regular file: nothing can be written below it, even by root.
    fs::remove_all(folder_);
    std::ofstream(folder_) << "a file, not a folder";
    share();
    json s = state();
    EXPECT_EQ(countLog(s, "Image Captured Successfully"), 0);
    EXPECT_NE(findLog(s, "Image could not be saved"), -1);
    EXPECT_EQ(countCalls(s, "SaveImageAndroidJNI"), 0) << "a share sheet without the picture";
    // The rest of the share goes on: the more button and the wait before the next touch.
    EXPECT_EQ(node("Start_Button")["enabled"], false);
    EXPECT_EQ(node("Start_Button")["visible"], true);

    run("wait 2.1\n" + tapOn("Start_Button") + "frames 1\n");
    EXPECT_EQ(scene(), "LevelScreen");
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A write that fails (a full disk, a folder made read-only): the share reports the failure
// (never success), the earlier picture stays whole, no temporary file is left, and no share sheet
// opens, so the platform side never offers the earlier picture as the new one. makeUnwritable
// runs after a first good share and returns what keeps the folder unwritable while it lives.
void ShareTest::expectFailedShareKeepsTheEarlierPicture(
    const std::string& folder, const std::function<std::shared_ptr<void>()>& makeUnwritable) {
    share();
    const std::string picture = folder + "/Image_Save.png";
    ASSERT_EQ(readPngHeader(picture).width, 1024);
    const std::string before = readBytes(picture);
    run("wait 2.1\n");
    {
        const std::shared_ptr<void> unwritable = makeUnwritable();
        share();
    }
    const json s = state();
    EXPECT_EQ(countLog(s, "Image Captured Successfully"), 1) << "only the first share";
    EXPECT_EQ(countLog(s, "Image could not be saved to " + picture), 1);
    EXPECT_EQ(countCalls(s, "SaveImageAndroidJNI"), 1) << "only the first share opens the sheet";
    EXPECT_TRUE(readBytes(picture) == before) << "the earlier picture was changed";
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(ShareTest, AWriteThatFailsHalfWayIsReportedAndKeepsTheEarlierPicture) {
    expectFailedShareKeepsTheEarlierPicture(
        folder_, [] { return std::make_shared<testsupport::FileSizeLimit>(4096); });
}

TEST_F(ShareTest, AFullDiskIsReportedAndKeepsTheEarlierPicture) {
    const std::string folder = freshFolder("_full");
    testsupport::FullFolder mount(folder, 4096);  // room for one home picture
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    relaunch(folder);
    goHome();
    expectFailedShareKeepsTheEarlierPicture(folder, [&mount] {
        mount.fill();
        return std::shared_ptr<void>();
    });
}

TEST_F(ShareTest, AFolderMadeReadOnlyIsReportedAndKeepsTheEarlierPicture) {
    const std::string folder = freshFolder("_readonly");
    testsupport::FullFolder mount(folder, 4096);
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    relaunch(folder);
    goHome();
    expectFailedShareKeepsTheEarlierPicture(folder, [&folder] {
        // Read-only even for root; writable again when the share is over, for the clean-up.
        const bool readOnly =
            ::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        EXPECT_TRUE(readOnly) << "cannot make " << folder << " read-only";
        return std::shared_ptr<void>(nullptr, [folder](void*) {
            ::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT, nullptr);
        });
    });
}

// Without a usable writable folder nothing is written anywhere, the current folder included:
// the settings live in memory and the share is reported as failed.
TEST_F(ShareTest, WithoutAWritableFolderNothingIsWrittenAnywhere) {
    const std::string cwd = freshFolder("_cwd");
    std::ofstream(cwd + "/not-a-folder") << "x";
    const std::string unusable = cwd + "/not-a-folder/writable";
    const fs::path oldCwd = fs::current_path();
    fs::current_path(cwd);
    testing::internal::CaptureStderr();
    relaunch(unusable);
    const std::string said = testing::internal::GetCapturedStderr();
    goHome();
    share();
    const json s = state();
    fs::current_path(oldCwd);

    EXPECT_NE(said.find("settings are kept in memory"), std::string::npos) << said;
    EXPECT_EQ(s["settings"]["Ad_Gravity_Bottom"], true) << "the store still works, in memory";
    EXPECT_EQ(countLog(s, "Image Captured Successfully"), 0);
    EXPECT_EQ(countLog(s, "Image could not be saved to " + unusable + "/Image_Save.png"), 1);
    EXPECT_EQ(countCalls(s, "SaveImageAndroidJNI"), 0);
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(cwd))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"not-a-folder"});
}

}  // namespace
}  // namespace shell_test
