// What a launch does with the temporary files a photo write cut off by a kill left in the
// album's folder: the same as with those of the writable folder itself, and nothing deeper.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

void setAge(const std::string& path, int seconds) {
    const timespec when[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(AlbumLeftovers, OldTemporariesInTheAlbumAreRemovedAtLaunch) {
    const std::string folder = driver_test::freshFolder("album-leftovers");
    const std::string album = folder + "/writable/album";
    const std::string deeper = album + "/kept-by-hand";
    fs::create_directories(deeper);
    const std::string elsewhere = folder + "/elsewhere.png";
    std::ofstream(elsewhere) << "another program's picture";

    struct Entry {
        std::string path;
        int ageSeconds;
        bool removed;
    };
    const std::vector<Entry> entries = {
        // A photo and a small copy whose writes were killed half way.
        {album + "/.photo-1700000000000.png.tmp-Ab3dE9", 120, true},
        {album + "/..thumb-1700000000000.png.tmp-q1W2e3", 3600, true},
        // A photo write that may still be running.
        {album + "/.photo-1700000001000.png.tmp-Fresh1", 5, false},
        // The album's photos and files of other patterns.
        {album + "/photo-1700000002000.png", 3600, false},
        {album + "/notes.tmp-Ab3dE9", 3600, false},
        // Only the album's own level, not a folder below it.
        {deeper + "/.photo-1700000003000.png.tmp-Ab3dE9", 3600, false},
    };
    for (const Entry& e : entries) {
        std::ofstream(e.path) << "half a photo";
        setAge(e.path, e.ageSeconds);
    }
    // A link named like a temporary is never followed or removed.
    fs::create_symlink(elsewhere, album + "/.photo-1700000004000.png.tmp-Link01");

    const driver_test::ProgramRun run = driver_test::runProgram(folder, "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(e.path), !e.removed) << e.path;
    EXPECT_TRUE(fs::is_symlink(album + "/.photo-1700000004000.png.tmp-Link01"));
    EXPECT_EQ(driver_test::readFile(elsewhere), "another program's picture");
    EXPECT_EQ(namesIn(deeper), std::vector<std::string>{".photo-1700000003000.png.tmp-Ab3dE9"});
    EXPECT_NE(run.err.find("removed 2 temporary files left by an unfinished write"),
              std::string::npos)
        << run.err;
}

}  // namespace
