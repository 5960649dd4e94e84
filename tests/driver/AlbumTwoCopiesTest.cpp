// Two copies of the game taking photos on one folder at once: every photo either says it took
// is in the album afterwards, whether their clocks agree or a photo stamped later than both
// clocks was there first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"
#include "engine/Image.h"
#include "photos/PhotoAlbum.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotosEach = 25;

// From the splash through the cat's bath and salon to its dress-up, then the camera tapped
// kPhotosEach times, each after the camera's rest of a second.
std::string photoScript() {
    std::string script =
        "tap 538 203\nframes 2\ntap 380 650\nwait 2.5\ntap 822 224\nframes 2\ntap 710 300\n"
        "frames 2\ntap 852 724\nframes 2\ntap 312 714\nframes 2\n";
    for (int i = 0; i < kPhotosEach; ++i) script += "tap 190 714\nframes 65\n";
    return script;
}

// The photos a run's log says it took.
std::vector<std::string> takenIn(const std::string& log) {
    std::vector<std::string> names;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("Photo photo-");
        if (at == std::string::npos || line.find(" taken", at) == std::string::npos) continue;
        names.push_back(line.substr(at + 6, line.find(' ', at + 6) - at - 6));
    }
    return names;
}

struct Case {
    const char* label;
    // A photo already in the album stamped after both runs' clocks, as a clock turned back
    // leaves it: every new photo is then named from its stamp on.
    bool futurePhoto;
};

class AlbumTwoCopies : public testing::TestWithParam<Case> {};

TEST_P(AlbumTwoCopies, KeepEveryPhotoBothSayTheyTook) {
    const std::string folder =
        driver_test::freshFolder(std::string("two-copies-") + GetParam().label);
    const std::string writable = folder + "/writable";
    fs::create_directories(writable + "/album");
    std::set<std::string> expected;
    if (GetParam().futurePhoto) {
        eng::Image first(PhotoAlbum::kPhotoWidth, PhotoAlbum::kPhotoHeight);
        ASSERT_TRUE(first.savePng(writable + "/album/photo-1800000000000.png"));
        expected.insert("photo-1800000000000.png");
    }
    const std::string scriptPath = folder + "/script.txt";
    std::ofstream(scriptPath) << photoScript();

    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
        driver_test::Child child;
        child.args = {"--script",   scriptPath, "--resources", FANGCOIF_RESOURCES_DIR,
                      "--writable", writable};
        child.errPath = folder + "/err" + std::to_string(i) + ".txt";
        pids[i] = driver_test::startProgram(child);
        ASSERT_GT(pids[i], 0);
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(driver_test::waitForExit(pids[i], std::chrono::seconds(240)), 0) << i;

    for (int i = 0; i < 2; ++i) {
        const std::string log = driver_test::readFile(folder + "/err" + std::to_string(i) + ".txt");
        const std::vector<std::string> taken = takenIn(log);
        EXPECT_EQ(taken.size(), size_t(kPhotosEach)) << log;
        for (const std::string& name : taken)
            EXPECT_TRUE(expected.insert(name).second) << name << " said taken twice";
    }
    const std::vector<std::string> kept = PhotoAlbum(writable + "/").photos();
    EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()), expected);
    EXPECT_EQ(kept.size(), size_t(2 * kPhotosEach + (GetParam().futurePhoto ? 1 : 0)));
}

INSTANTIATE_TEST_SUITE_P(Clocks, AlbumTwoCopies,
                         testing::Values(Case{"EqualClocks", false},
                                         Case{"APhotoFromTheFuture", true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
