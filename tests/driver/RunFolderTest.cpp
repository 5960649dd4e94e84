// A headless run that names no writable folder plays in a fresh folder of its own: the player's
// settings and album stay as they were, the run says first where it plays, and the folder is
// gone when the run ends, however it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"
#include "engine/Image.h"
#include "photos/PhotoAlbum.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlayerPhotos = 60;

// Every entry under dir by its path below it: a file's bytes, a link's target, "<folder>".
std::map<std::string, std::string> contents(const std::string& dir) {
    std::map<std::string, std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const std::string below = fs::relative(it->path(), dir).string();
        if (it->is_symlink())
            found[below] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            found[below] = "<folder>";
        else
            found[below] = driver_test::readFile(it->path().string());
    }
    return found;
}

// The entries that differ between two listings: changed, gone or new.
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, was] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            names.push_back(name + " (gone)");
        else if (now->second != was)
            names.push_back(name + " (changed)");
    }
    for (const auto& [name, is] : after)
        if (!before.count(name)) names.push_back(name + " (new)");
    return names;
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().string());
    return names;
}

// A player's home: HOME and XDG_DATA_HOME point into it, and its data folder holds a full
// album and a settings file. The runs' temporary folder is a folder of the test's own too.
struct Player {
    std::string home;
    std::string data;  // home/.local/share/fangcoif
    std::string tmp;
    std::string env() const {
        return "env HOME='" + home + "' XDG_DATA_HOME='" + home + "/.local/share' TMPDIR='" + tmp +
               "' ";
    }
};

Player playerIn(const std::string& folder) {
    Player p{folder + "/home", folder + "/home/.local/share/fangcoif", folder + "/tmp"};
    fs::create_directories(p.data);
    fs::create_directories(p.tmp);
    std::ofstream(p.data + "/settings.json")
        << R"({"format":"fangcoif-settings","version":1,"values":{)"
        << R"("Scale_Ratio":{"type":"float","value":0.5}}})";
    int64_t stamp = 1690000000000;
    PhotoAlbum album(p.data + "/", [&stamp] { return stamp; });
    for (int i = 0; i < kPlayerPhotos; ++i, stamp += 1000) {
        eng::Image photo(1024, 768);
        for (size_t at = 0; at < photo.pixels().size(); at += 4) {
            photo.pixels()[at] = static_cast<uint8_t>(4 * i);
            photo.pixels()[at + 1] = static_cast<uint8_t>(255 - 4 * i);
            photo.pixels()[at + 2] = 128;
            photo.pixels()[at + 3] = 255;
        }
        EXPECT_TRUE(album.add(photo)) << i;
    }
    EXPECT_EQ(album.photos().size(), size_t(kPlayerPhotos));
    return p;
}

// The program headless in folder with the player's environment; its exit status.
int runAs(const Player& player, const std::string& folder, const std::string& args) {
    const std::string command = "cd '" + folder + "' && " + player.env() +
                                "SDL_VIDEODRIVER=offscreen timeout -k 5 120 '" + FANGCOIF_BINARY +
                                "' --headless --resources '" + FANGCOIF_RESOURCES_DIR + "' " +
                                args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The bin's two taps on the newest photo, from the splash through home's album button.
const char kEmptyTheBin[] =
    "frames 40\ntap 538 203\nframes 30\ntap 480 650\nframes 30\ntap 190 500\nframes 5\n"
    "tap 945 300\nwait 0.5\ntap 945 300\nframes 10\ndump -\n";

// The monkey and a script each change a folder they are given; without --writable, neither
// touches the player's.
TEST(RunFolder, AHeadlessRunWithoutAWritableFolderLeavesThePlayersFolderAsItWas) {
    struct Case {
        const char* what;
        std::string args;
        std::string script;
    } cases[] = {
        {"the monkey", "--monkey 4 --events 600", ""},
        {"a script that empties the bin", "--script script.txt", kEmptyTheBin},
    };
    const std::string base = driver_test::freshFolder("run-folder-player");
    const Player original = playerIn(base + "/original");
    const std::map<std::string, std::string> before = contents(original.data);
    ASSERT_GE(before.size(), size_t(kPlayerPhotos + 2));  // the album, its photos, the settings
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = driver_test::freshFolder("run-folder-player-run");
        std::ofstream(folder + "/script.txt") << c.script;
        const Player player{folder + "/home", folder + "/home/.local/share/fangcoif",
                            folder + "/tmp"};
        fs::copy(base + "/original", folder, fs::copy_options::recursive);
        ASSERT_EQ(contents(player.data), before);
        // Given the player's folder by name, the run changes it: it is a run that would harm.
        const std::string named = folder + "/named";
        fs::copy(player.data, named, fs::copy_options::recursive);
        ASSERT_EQ(runAs(player, folder, c.args + " --writable '" + named + "'"), 0)
            << driver_test::readFile(folder + "/err.txt");
        EXPECT_NE(changed(before, contents(named)), std::vector<std::string>{})
            << "the run changes no folder it is given: it shows nothing";

        ASSERT_EQ(runAs(player, folder, c.args), 0) << driver_test::readFile(folder + "/err.txt");
        const std::string err = driver_test::readFile(folder + "/err.txt");
        EXPECT_EQ(changed(before, contents(player.data)), std::vector<std::string>{})
            << firstLine(err);
        EXPECT_EQ(namesIn(player.home), std::vector<std::string>{player.home + "/.local"});
        const std::string said = firstLine(err);
        EXPECT_NE(said.find("fresh folder " + player.tmp + "/fangcoif-run-"), std::string::npos)
            << said;
        EXPECT_EQ(namesIn(player.tmp), std::vector<std::string>{}) << "the run's folder is gone";
        // Standard output still carries the dumps (or the monkey's summary) alone.
        std::istringstream out(driver_test::readFile(folder + "/out.txt"));
        for (std::string line; std::getline(out, line);) {
            if (c.script.empty()) {
                EXPECT_EQ(line.rfind("monkey seed 4:", 0), 0u) << line;
            } else {
                EXPECT_TRUE(nlohmann::json::accept(line)) << line;
            }
        }
    }
}

// A run that cannot make its folder does not fall back on the player's: it ends with status 1.
TEST(RunFolder, ARunThatCannotMakeItsFolderEndsWithoutTouchingThePlayers) {
    const std::string folder = driver_test::freshFolder("run-folder-unmade");
    const Player player = playerIn(folder);
    const std::map<std::string, std::string> before = contents(player.data);
    const Player noTmp{player.home, player.data, folder + "/missing"};
    std::ofstream(folder + "/script.txt") << kEmptyTheBin;
    for (const char* args : {"--script script.txt", "--monkey 4 --events 600"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(runAs(noTmp, folder, args), 1);
        const std::string err = driver_test::readFile(folder + "/err.txt");
        EXPECT_NE(err.find("cannot make a temporary folder for the run in " + noTmp.tmp + ": "),
                  std::string::npos)
            << err;
        EXPECT_EQ(changed(before, contents(player.data)), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(noTmp.tmp));
    }
}

// The folder goes at every end of a run: the script's end, a malformed line, SIGINT and
// SIGTERM. Links planted in it are removed as links: what they lead to stays.
TEST(RunFolder, TheRunsFolderIsRemovedAtEveryEndAndNoLinkInItIsFollowed) {
    struct Case {
        const char* what;
        const char* rest;  // written after the run has started; nullptr: a signal instead
        int signal;
        int status;
    } cases[] = {
        {"the script's end", "frames 2\n", 0, 0},
        {"a malformed line", "jump 3\nframes 2\n", 0, 2},
        {"SIGINT", nullptr, SIGINT, 130},
        {"SIGTERM", nullptr, SIGTERM, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = driver_test::freshFolder("run-folder-ends");
        const std::string tmp = folder + "/tmp";
        const std::string outside = folder + "/outside";
        fs::create_directories(tmp);
        fs::create_directories(outside + "/kept");
        std::ofstream(outside + "/kept/photo.png") << "kept";
        std::ofstream(outside + "/file") << "kept too";
        const std::map<std::string, std::string> outsideBefore = contents(outside);

        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        driver_test::Child child;
        child.args = {"--resources", FANGCOIF_RESOURCES_DIR};
        child.errPath = folder + "/err.txt";
        child.stdinFd = fds[0];
        const char* savedTmp = std::getenv("TMPDIR");
        const std::string saved = savedTmp ? savedTmp : "";
        setenv("TMPDIR", tmp.c_str(), 1);
        const pid_t pid = driver_test::startProgram(child);
        if (savedTmp)
            setenv("TMPDIR", saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
        ASSERT_GT(pid, 0);
        close(fds[0]);
        const std::string ready = folder + "/ready.json";
        const std::string first = "frames 1\ndump " + ready + "\n";
        ASSERT_EQ(write(fds[1], first.data(), first.size()), ssize_t(first.size()));
        ASSERT_TRUE(driver_test::waitForFile(ready, std::chrono::seconds(60)));

        const std::vector<std::string> made = namesIn(tmp);
        ASSERT_EQ(made.size(), 1u);
        const std::string run = made[0];
        EXPECT_NE(firstLine(driver_test::readFile(folder + "/err.txt")).find(run),
                  std::string::npos);
        EXPECT_EQ(fs::status(run).permissions() & fs::perms::all, fs::perms::owner_all)
            << "no other user may look into it";
        fs::create_symlink(outside + "/kept", run + "/album-link");
        fs::create_symlink(outside + "/file", run + "/file-link");
        fs::create_directories(run + "/deeper");
        fs::create_symlink(outside, run + "/deeper/up");

        if (c.rest) {
            ASSERT_EQ(write(fds[1], c.rest, std::strlen(c.rest)), ssize_t(std::strlen(c.rest)));
            close(fds[1]);
        } else {
            kill(pid, c.signal);
        }
        const int status = driver_test::waitForExit(pid, std::chrono::seconds(60));
        if (!c.rest) close(fds[1]);
        const std::string err = driver_test::readFile(folder + "/err.txt");
        EXPECT_EQ(status, c.status) << err;
        EXPECT_FALSE(fs::exists(fs::symlink_status(run))) << err;
        EXPECT_EQ(namesIn(tmp), std::vector<std::string>{});
        EXPECT_EQ(changed(outsideBefore, contents(outside)), std::vector<std::string>{});
        EXPECT_EQ(err.find("cannot remove"), std::string::npos) << err;
    }
}

}  // namespace
