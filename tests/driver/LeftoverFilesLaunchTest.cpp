// What a launch does with the files a killed write left in the writable folder: the temporary
// files of the game's own atomic writer that are older than any running write are removed, and
// nothing else is touched, however much it looks like one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Sets the modification time of path itself (a link's own, not its target's).
void setAge(const std::string& path, int seconds) {
    const timespec when[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0) << path;
}

enum class Kind { File, Link, Folder, Fifo, OtherOwner };

struct Entry {
    const char* name;
    Kind kind;
    int ageSeconds;
    bool removed;
};

TEST(LeftoverFilesLaunch, OnlyOldTemporariesOfTheAtomicWriterAreRemoved) {
    const std::string folder = driver_test::freshFolder("leftover-temporaries");
    const std::string writable = folder + "/writable";
    const std::string elsewhere = folder + "/elsewhere.txt";
    fs::create_directories(writable);
    std::ofstream(elsewhere) << "another program's file\n";
    setAge(elsewhere, 3600);

    const Entry entries[] = {
        // Left by a flush of the settings and by a shared picture, killed half way.
        {".settings.json.tmp-Ab3dE9", Kind::File, 120, true},
        {".share.png.tmp-000000", Kind::File, 3600 * 24 * 30, true},
        {".settings.json.tmp-zzzzzz", Kind::File, 61, true},
        // A write that may still be running.
        {".settings.json.tmp-Fresh1", Kind::File, 0, false},
        {".share.png.tmp-Fresh2", Kind::File, 30, false},
        // The player's data and files of other patterns.
        {"settings.json.unreadable-20261225-014500", Kind::File, 3600, false},
        {"settings.json.unreadable-20261225-014500-2", Kind::File, 3600, false},
        {"settings.json.tmp-Ab3dE9", Kind::File, 3600, false},
        {".settings.json.tmp-Ab3dE", Kind::File, 3600, false},
        {".settings.json.tmp-Ab3dE9x", Kind::File, 3600, false},
        {".settings.json.tmp-Ab_dE9", Kind::File, 3600, false},
        {".settings.json.TMP-Ab3dE9", Kind::File, 3600, false},
        {".tmp-Ab3dE9", Kind::File, 3600, false},
        {".settings.json.tmp-Ab3dE9.png", Kind::File, 3600, false},
        {"notes.txt", Kind::File, 3600, false},
        // Named like ours but not made by the writer: a link pointing elsewhere, a folder, a
        // FIFO, and a file of another user.
        {".settings.json.tmp-Link01", Kind::Link, 3600, false},
        {".share.png.tmp-Dir001", Kind::Folder, 3600, false},
        {".share.png.tmp-Fifo01", Kind::Fifo, 3600, false},
        {".share.png.tmp-Other1", Kind::OtherOwner, 3600, false},
    };
    std::vector<std::string> kept = {"settings.json"};
    for (const Entry& e : entries) {
        const std::string path = writable + "/" + e.name;
        switch (e.kind) {
            case Kind::File:
            case Kind::OtherOwner:
                std::ofstream(path) << "{\"half\":";
                break;
            case Kind::Link:
                fs::create_symlink(elsewhere, path);
                break;
            case Kind::Folder:
                fs::create_directory(path);
                std::ofstream(path + "/inside") << "kept\n";
                break;
            case Kind::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                break;
        }
        if (e.kind == Kind::OtherOwner) {
            // Only the superuser can give a file away; elsewhere the case proves nothing.
            if (geteuid() != 0) {
                fs::remove(path);
                continue;
            }
            ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        }
        setAge(path, e.ageSeconds);
        if (!e.removed) kept.push_back(e.name);
    }
    std::sort(kept.begin(), kept.end());

    const driver_test::ProgramRun run = driver_test::runProgram(folder, "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(namesIn(writable), kept) << run.err;
    EXPECT_EQ(driver_test::readFile(elsewhere), "another program's file\n");
    EXPECT_EQ(driver_test::readFile(writable + "/.share.png.tmp-Dir001/inside"), "kept\n");
    EXPECT_NE(run.err.find("removed 3 temporary files left by an unfinished write"),
              std::string::npos)
        << run.err;
}

}  // namespace
