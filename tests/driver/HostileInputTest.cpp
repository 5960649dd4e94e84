// The program against hostile input: signals, unreadable scripts, bounds, bad bytes, settings
// files of any content, outputs that are links or devices, folders that cannot be used.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "DriverTestSupport.h"
#include "engine/StopSignal.h"
#include "tools/ScriptCommand.h"
#include "tools/ScriptInput.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Whether the reader of a pipe has taken every byte written into it.
bool pipeDrained(int writeEnd, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    int unread = 0;
    while (ioctl(writeEnd, FIONREAD, &unread) == 0 && unread > 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return unread == 0;
}

// A stop signal ends a headless run promptly with the shell's status for it: in a long run of
// frames, while the script waits for more input on a pipe, in the middle of a line (which does
// not run) and while the script is a FIFO that no writer has opened yet.
TEST(HostileInput, StopSignalsEndARunPromptly) {
    enum class Source { File, Pipe, HalfLine, FifoWithoutWriter };
    struct Case {
        const char* what;
        int signal;
        Source source;
        int status;
    } cases[] = {
        {"SIGTERM during a day of frames", SIGTERM, Source::File, 143},
        {"SIGINT while the script waits on a pipe", SIGINT, Source::Pipe, 130},
        {"SIGINT in the middle of a line from a pipe", SIGINT, Source::HalfLine, 130},
        {"SIGINT while the script FIFO has no writer", SIGINT, Source::FifoWithoutWriter, 130},
        {"SIGTERM while the script FIFO has no writer", SIGTERM, Source::FifoWithoutWriter, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = driver_test::freshFolder("signal");
        const std::string ready = folder + "/ready.json";
        const std::string script =
            "dump " + ready + "\nframes 5184000\ndump " + folder + "/end.json\n";
        int pipeFds[2] = {-1, -1};
        driver_test::Child child;
        child.args = {"--resources", FANGCOIF_RESOURCES_DIR, "--writable", folder + "/w"};
        child.errPath = folder + "/err.txt";
        if (c.source == Source::File) {
            std::ofstream(folder + "/script.txt") << script;
            child.args.insert(child.args.end(), {"--script", folder + "/script.txt"});
        } else if (c.source == Source::FifoWithoutWriter) {
            ASSERT_EQ(mkfifo((folder + "/script.fifo").c_str(), 0644), 0);
            child.args.insert(child.args.end(), {"--script", folder + "/script.fifo"});
        } else {
            ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
            child.stdinFd = pipeFds[0];
        }
        const pid_t pid = driver_test::startProgram(child);
        ASSERT_GT(pid, 0);
        if (pipeFds[0] >= 0) {
            close(pipeFds[0]);
            std::string first = "dump " + ready + "\n";
            if (c.source == Source::HalfLine) first += "dump " + folder + "/half.json";
            ASSERT_EQ(write(pipeFds[1], first.data(), first.size()), ssize_t(first.size()));
        }
        // A stop at any moment once the handlers are in place must end the run, so the signal
        // goes as soon as they are: for a FIFO without a writer, before the run reaches its
        // wait for one.
        if (c.source == Source::FifoWithoutWriter) {
            ASSERT_TRUE(driver_test::waitForStopHandlers(pid, std::chrono::seconds(60)));
        } else {
            ASSERT_TRUE(driver_test::waitForFile(ready, std::chrono::seconds(60)))
                << "the run never started";
        }
        // From a pipe, the line cut short is to be read before the stop: the pipe is empty then.
        if (pipeFds[1] >= 0) {
            ASSERT_TRUE(pipeDrained(pipeFds[1], std::chrono::seconds(60)));
        }
        kill(pid, c.signal);
        const auto sent = Clock::now();
        const int status = driver_test::waitForExit(pid, std::chrono::seconds(10));
        const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
        if (pipeFds[1] >= 0) close(pipeFds[1]);
        EXPECT_EQ(status, c.status) << driver_test::readFile(folder + "/err.txt");
        EXPECT_LT(seconds, 5.0);
        EXPECT_FALSE(fs::exists(folder + "/end.json")) << "nothing after the stop runs";
        EXPECT_FALSE(fs::exists(folder + "/half.json")) << "a line cut short by the stop";
        if (fs::exists(folder + "/w")) {
            for (const auto& e : fs::directory_iterator(folder + "/w")) {
                EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
            }
        }
    }
}

// A script FIFO without a writer is opened at once and waited for beside the stop pipe: a stop
// that comes after the open and before the wait still ends the script, where a blocking open
// would wait for the writer for ever.
TEST(HostileInput, AStopBeforeTheScriptFifoHasAWriterEndsTheScript) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string fifo = driver_test::freshFolder("signal-fifo") + "/script.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EXIT(
        {
            alarm(30);  // ends a wait that nothing else would
            eng::catchStopSignals();
            ScriptInput input;
            std::string error;
            if (!input.open(fifo, &error)) _exit(3);
            raise(SIGINT);
            std::istream in(&input);
            std::string line;
            const bool ended = readScriptLine(in, &line) == ScriptLineRead::End;
            _exit(ended && eng::stopSignal() == SIGINT ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

TEST(HostileInput, ScriptsThatCannotBePlayedExitWithStatus2) {
    struct Case {
        const char* what;
        std::string script;
        std::string message;
    } cases[] = {
        {"more than a day of frames", "frames 2\nframes 5184001\n",
         "fangcoif: script line 2: frames 5184001 is more than a day"},
        {"more than a day of waiting", "wait 90000\n", "fangcoif: script line 1: wait 90000"},
        {"a wait just over a day", "wait 86400.01\n",
         "fangcoif: script line 1: wait 86400.01 is more than a day"},
        {"a platform method that does not exist", "platform fail noSuchMethod\n",
         "fangcoif: script line 1: \"noSuchMethod\" is no platform method"},
        {"a NUL byte in a word", std::string("frames 1\njump\0x\n", 16),
         "fangcoif: script line 2: unknown command \"jump\\x00x\"\n"},
        {"a line of a megabyte", "frames 1\n" + std::string(1 << 20, '7') + "\ndump after.json\n",
         "fangcoif: script line 2: the line is longer than 65536 bytes: \"" + std::string(40, '7') +
             "\"...\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = driver_test::freshFolder("unplayable");
        const driver_test::ProgramRun run = driver_test::runProgram(folder, c.script);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder + "/after.json")) << "nothing after the line runs";
    }
    const std::string folder = driver_test::freshFolder("script-folder");
    fs::create_directories(folder + "/a-folder");
    const driver_test::ProgramRun run =
        driver_test::runProgram(folder, "", "--script '" + folder + "/a-folder'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot read the script"), std::string::npos) << run.err;
}

// A line longer than 64 KiB is refused once its first 64 KiB are read: an endless stream of NUL
// bytes and a pipe whose writer stays after a megabyte without a newline end at once, and the
// memory of a run stays small however long the line is.
TEST(HostileInput, AnEndlessLineIsRefusedWithoutReadingItAll) {
    struct Case {
        const char* what;
        bool devZero;
        std::string message;
    } cases[] = {
        {"/dev/zero", true,
         "fangcoif: script line 1: the line is longer than 65536 bytes: \"\\x00\\x00\\x00"},
        {"a pipe that stays open", false,
         "fangcoif: script line 2: the line is longer than 65536 bytes: \"aaaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = driver_test::freshFolder("endless-line");
        int pipeFds[2] = {-1, -1};
        driver_test::Child child;
        child.args = {"--resources", FANGCOIF_RESOURCES_DIR, "--writable", folder + "/w"};
        child.errPath = folder + "/err.txt";
        // A run that buffers the whole line is stopped by the sanitizer before it takes the
        // machine's memory.
        child.sanitizerOptions = "max_allocation_size_mb=256:hard_rss_limit_mb=1500";
        if (c.devZero) {
            child.args.insert(child.args.end(), {"--script", "/dev/zero"});
        } else {
            ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
            ASSERT_GE(fcntl(pipeFds[1], F_SETPIPE_SZ, 1 << 20), 1 << 20);
            const std::string text = "frames 1\n" + std::string(1 << 19, 'a');
            ASSERT_EQ(write(pipeFds[1], text.data(), text.size()), ssize_t(text.size()));
            child.stdinFd = pipeFds[0];
        }
        const pid_t pid = driver_test::startProgram(child);
        ASSERT_GT(pid, 0);
        if (pipeFds[0] >= 0) close(pipeFds[0]);
        const int status = driver_test::waitForExit(pid, std::chrono::seconds(30));
        if (pipeFds[1] >= 0) close(pipeFds[1]);
        const std::string err = driver_test::readFile(folder + "/err.txt");
        EXPECT_EQ(status, 2) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// The reader takes a line of exactly the limit whole and stops one byte past it.
TEST(HostileInput, TheScriptReaderStopsOneBytePastTheLimit) {
    const std::string full(kMaxScriptLineBytes, 'a');
    std::istringstream in(full + "\nframes 1\n" + full + "bc\nlast");
    std::string line;
    EXPECT_EQ(readScriptLine(in, &line), ScriptLineRead::Line);
    EXPECT_EQ(line, full);
    EXPECT_EQ(readScriptLine(in, &line), ScriptLineRead::Line);
    EXPECT_EQ(line, "frames 1");
    EXPECT_EQ(readScriptLine(in, &line), ScriptLineRead::TooLong);
    EXPECT_EQ(line, full + "b");
    EXPECT_EQ(in.peek(), 'c') << "the rest of the line is left unread";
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
