// The program against hostile input: signals, unreadable scripts, bounds, bad bytes, settings
// files of any content, outputs that are links or devices, folders that cannot be used.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "DriverTestSupport.h"

extern char** environ;

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to limit for the child; kills it when it is still running then. Its exit status,
// or -1 when it had to be killed.
int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool waitForFile(const std::string& path, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A stop signal ends a headless run promptly with the shell's status for it, both in a long
// run of frames and while the script waits for more input on a pipe.
TEST(HostileInput, StopSignalsEndARunPromptly) {
    struct Case {
        const char* what;
        int signal;
        bool fromPipe;
        int status;
    } cases[] = {
        {"SIGTERM during a day of frames", SIGTERM, false, 143},
        {"SIGINT while the script waits on a pipe", SIGINT, true, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder =
            driver_test::freshFolder(std::string("signal-") + std::to_string(c.signal));
        const std::string ready = folder + "/ready.json";
        const std::string script =
            "dump " + ready + "\nframes 5184000\ndump " + folder + "/end.json\n";
        int pipeFds[2] = {-1, -1};
        std::vector<std::string> args = {FANGCOIF_BINARY,        "--headless", "--resources",
                                         FANGCOIF_RESOURCES_DIR, "--writable", folder + "/w"};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (c.fromPipe) {
            ASSERT_EQ(pipe(pipeFds), 0);
            posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        } else {
            std::ofstream(folder + "/script.txt") << script;
            args.push_back("--script");
            args.push_back(folder + "/script.txt");
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder + "/err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, FANGCOIF_BINARY, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        if (c.fromPipe) {
            close(pipeFds[0]);
            const std::string first = "dump " + ready + "\n";
            ASSERT_EQ(write(pipeFds[1], first.data(), first.size()), ssize_t(first.size()));
        }
        ASSERT_TRUE(waitForFile(ready, std::chrono::seconds(60))) << "the run never started";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(pid, c.signal);
        const auto sent = Clock::now();
        const int status = waitFor(pid, std::chrono::seconds(10));
        const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
        if (c.fromPipe) close(pipeFds[1]);
        EXPECT_EQ(status, c.status) << driver_test::readFile(folder + "/err.txt");
        EXPECT_LT(seconds, 5.0);
        EXPECT_FALSE(fs::exists(folder + "/end.json")) << "nothing after the stop runs";
        for (const auto& e : fs::directory_iterator(folder + "/w"))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
    }
}

TEST(HostileInput, ScriptsThatCannotBePlayedExitWithStatus2) {
    struct Case {
        const char* what;
        std::string script;
        const char* message;
    } cases[] = {
        {"more than a day of frames", "frames 2\nframes 5184001\n",
         "fangcoif: script line 2: frames 5184001 is more than a day"},
        {"more than a day of waiting", "wait 90000\n", "fangcoif: script line 1: wait 90000"},
        {"a platform method that does not exist", "platform fail noSuchMethod\n",
         "fangcoif: script line 1: \"noSuchMethod\" is no platform method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = driver_test::freshFolder("unplayable");
        const driver_test::ProgramRun run = driver_test::runProgram(folder, c.script);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    const std::string folder = driver_test::freshFolder("script-folder");
    fs::create_directories(folder + "/a-folder");
    const driver_test::ProgramRun run =
        driver_test::runProgram(folder, "", "--script '" + folder + "/a-folder'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot read the script"), std::string::npos) << run.err;
}

TEST(HostileInput, AByteOrderMarkAndTrailingCommentsAreAccepted) {
    const std::string folder = driver_test::freshFolder("bom");
    const driver_test::ProgramRun run =
        driver_test::runProgram(folder,
                                "\xEF\xBB\xBF"
                                "frames 2 # settle\n# whole line\ndump - # to stdout\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["frame"], 2);
}

// Bytes that are not UTF-8 from the platform side reach the log; the dump stays valid JSON.
TEST(HostileInput, BadBytesFromThePlatformSideStillDump) {
    const std::string folder = driver_test::freshFolder("bad-bytes");
    const driver_test::ProgramRun run =
        driver_test::runProgram(folder, "platform ScaleMyView \xFF\xFE%\ndump -\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json state = json::parse(run.out);
    bool found = false;
    for (const json& line : state["log"])
        found |= line["text"] ==
                 "ScaleMyView refused: \"\xEF\xBF\xBD\xEF\xBF\xBD%\" is not a "
                 "percentage from 1 to 100";
    EXPECT_TRUE(found) << state["log"].dump();
}

// A settings file of any content is ignored with a line and the game starts as on a first run.
TEST(HostileInput, ASettingsFileOfAnyContentStartsAnEmptyStore) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"fields of the wrong types",
         [](const std::string& p) {
             std::ofstream(p) << R"({"format": 7, "version": "one", "values": []})";
         }},
        {"a top-level array", [](const std::string& p) { std::ofstream(p) << "[1, 2]"; }},
        {"a FIFO with no writer", [](const std::string& p) { mkfifo(p.c_str(), 0644); }},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = driver_test::freshFolder("settings-file");
        fs::create_directories(folder + "/writable");
        c.make(folder + "/writable/settings.json");
        const driver_test::ProgramRun run = driver_test::runProgram(folder, "dump -\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json settings = json::parse(run.out)["settings"];
        EXPECT_EQ(settings, json({{"Scale_Ratio", 1.0}, {"Ad_Gravity_Bottom", true}}));
        EXPECT_NE(run.err.find("settings file"), std::string::npos) << run.err;
    }
}

// A dump to a link writes its target and keeps the link; standard output's device works too.
TEST(HostileInput, DumpsAndShotsToLinksAndDevicesAreStreams) {
    const std::string folder = driver_test::freshFolder("outputs");
    std::ofstream(folder + "/target.json") << "old";
    fs::create_symlink(folder + "/target.json", folder + "/link.json");
    const driver_test::ProgramRun run =
        driver_test::runProgram(folder, "dump link.json\ndump /dev/stdout\nshot /dev/null\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(folder + "/link.json"));
    EXPECT_EQ(json::parse(driver_test::readFile(folder + "/target.json"))["frame"], 0);
    EXPECT_EQ(json::parse(run.out)["frame"], 0);
    const driver_test::ProgramRun full = driver_test::runProgram(folder, "dump /dev/full\n");
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
}

// Without a usable writable folder the run goes on and writes nothing anywhere.
TEST(HostileInput, AnUnusableWritableFolderWritesNothingAnywhere) {
    const std::string folder = driver_test::freshFolder("no-writable");
    std::ofstream(folder + "/a-file") << "x";
    const driver_test::ProgramRun run = driver_test::runProgram(
        folder, "frames 1\ndump -\n", "--writable '" + folder + "/a-file/writable'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["settings"]["Ad_Gravity_Bottom"], true);
    EXPECT_NE(run.err.find("settings are kept in memory"), std::string::npos) << run.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a-file", "err.txt", "out.txt", "script.txt"}));
}

// A record is opened only once play starts: a run that cannot open its window keeps the file.
TEST(HostileInput, ARecordIsNotTouchedWhenPlayCannotStart) {
    const std::string folder = driver_test::freshFolder("record");
    std::ofstream(folder + "/record.txt") << "frames 3\n";
    const std::string command = "cd '" + folder + "' && SDL_VIDEODRIVER=offscreen '" +
                                std::string(FANGCOIF_BINARY) + "' --writable '" + folder +
                                "/w' --record record.txt 2>err.txt";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_EQ(driver_test::readFile(folder + "/record.txt"), "frames 3\n");
}

}  // namespace
