// The fangcoif program run headless as a subprocess: exit status, messages and the files it
// leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "DriverTestSupport.h"
#include "engine/Image.h"

using nlohmann::json;

namespace {

// Runs one script per bad line and checks both sides of it: the dump before it must be on disk,
// the dump after it must not. Lines are therefore carried out as they are read; a script checked
// as a whole first would leave no before.json.
TEST(Program, MalformedLineStopsWithStatus2AndKeepsWhatWasWritten) {
    struct Case {
        const char* name;
        const char* badLine;
    };
    // Each entry breaks a different rule: an unknown command, trailing characters after a number,
    // a value below zero, a step count of zero, an unknown method and a missing argument.
    const Case cases[] = {
        {"unknown-command", "jump 3"},
        {"bad-number", "tap 5 5x"},
        {"negative-frames", "frames -2"},
        {"no-drag-steps", "drag 0 0 5 5 0"},
        {"unknown-platform", "platform openStore"},
        {"missing-argument", "touch began 3"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps a before.json or after.json of the previous case from
        // deciding this one.
        const std::string folder = driver_test::freshFolder(std::string("program-") + c.name);
        const std::string script = std::string("# a comment\n\nframes 4\ndump before.json\n") +
                                   c.badLine + "\ndump after.json\n";
        const driver_test::ProgramRun run = driver_test::runProgram(folder, script);
        EXPECT_EQ(run.exitCode, 2) << c.badLine << "\n" << run.err;
        EXPECT_NE(run.err.find("fangcoif: script line 5: "), std::string::npos)
            << c.badLine << " gave: " << run.err;
        const json before = json::parse(driver_test::readFile(folder + "/before.json"));
        EXPECT_EQ(before["frame"], 4) << c.badLine;
        EXPECT_FALSE(std::ifstream(folder + "/after.json").good())
            << c.badLine << ": nothing after the bad line runs";
    }
}

TEST(Program, GoodScriptExitsZeroAndDumpsToStandardOutput) {
    const std::string folder = driver_test::freshFolder("program-good");
    // A dump to "-" goes to standard output instead of a file. Two dumps with a wait between them
    // show that each is a line of its own.
    const driver_test::ProgramRun run =
        driver_test::runProgram(folder, "frames 2\ndump -\nwait 0.5\ndump -\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Standard output holds the dumps alone, one JSON document a line; the debug lines and
    // the platform side's calls go to standard error.
    std::vector<json> dumps;
    std::istringstream lines(run.out);
    // json::parse throws on a line that is not JSON, so this loop also fails the test when
    // anything but a dump reaches standard output.
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    EXPECT_NE(run.err.find("[platform] setTrackerWithTrackingId("), std::string::npos) << run.err;
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["frame"], 2);
    // Waiting counts in frames at 60 a second and the counter runs on across a dump: 2 + 0.5 * 60
    // = 32.
    EXPECT_EQ(dumps[1]["frame"], 32);
    EXPECT_EQ(dumps[1]["scene"], "SplashActivity");
    EXPECT_TRUE(std::ifstream(folder + "/writable/settings.json").good())
        << "the store lives in the writable folder";
}

TEST(Program, ReadsTheScriptFromStandardInputByDefault) {
    const std::string folder = driver_test::freshFolder("program-stdin");
    // The cd comes before the whole pipeline, so the relative state.json lands in the folder. The
    // doubled backslashes leave \n for printf, which turns it into line ends. No --script is
    // given, so the piped text is the only script there is.
    const std::string command =
        "cd '" + folder + "' && printf 'frames 3\\ndump state.json\\n' | '" + FANGCOIF_BINARY +
        "' --headless --resources '" + FANGCOIF_RESOURCES_DIR + "' --writable '" + folder +
        "/writable' >/dev/null 2>&1";
    // The status of a pipeline is that of its last command, here the program, so 0 means that the
    // program itself exited with 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(json::parse(driver_test::readFile(folder + "/state.json"))["frame"], 3);
}

TEST(Program, CommandLineErrors) {
    struct Case {
        const char* args;
        int exitCode;
    };
    const Case cases[] = {
        {"--help", 0},
        {"--bogus", 2},
        {"--headless --script", 2},
        {"--monkey 7 --events 100", 2},  // the monkey plays headless only
        {"--headless --script /nonexistent/script.txt", 2},
    };
    for (const Case& c : cases) {
        // Standard input is /dev/null so that a command line wrongly accepted meets the end of its
        // script at once instead of waiting on a terminal.
        const std::string command =
            std::string("'") + FANGCOIF_BINARY + "' " + c.args + " </dev/null >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 2 comes back as
        // 512, and WEXITSTATUS takes the 2 out of it.
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args;
    }
}

// The version the project gives the package: project(... VERSION x.y ...) of the build.
std::string projectVersion() {
    // The text needs a name of its own: the match results below hold iterators into it and are
    // valid only as long as it lives.
    const std::string top =
        driver_test::readFile(std::string(FANGCOIF_SOURCE_DIR) + "/CMakeLists.txt");
    std::smatch found;
    // \s also matches line ends, so the project call may be spread over several lines. The one
    // group captures digits and dots only, and no match gives an empty string, which the caller
    // has to check.
    if (!std::regex_search(top, found, std::regex(R"(project\(\s*fangcoif\s+VERSION\s+([0-9.]+))")))
        return "";
    return found[1];
}

// --version and --help print to standard output and exit 0; one that cannot be written is a
// failure, never a silent success.
TEST(Program, VersionAndHelpPrintOnStandardOutput) {
    // The expected version comes from the build file, so raising it there needs no change here. An
    // empty one stops the test before it can become part of the expected text.
    const std::string version = projectVersion();
    ASSERT_FALSE(version.empty()) << "no project(fangcoif VERSION ...) in CMakeLists.txt";
    struct Case {
        const char* args;
        std::string out;  // the whole of it, or a part that must be in it
        bool whole;
    } cases[] = {
        {"--version", "fangcoif " + version + "\n", true},
        {"--help", "--version", false},
    };
    const std::string folder = driver_test::freshFolder("program-version");
    for (const Case& c : cases) {
        const std::string command = std::string("'") + FANGCOIF_BINARY + "' " + c.args +
                                    " </dev/null >'" + folder + "/out.txt' 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.args;
        const std::string out = driver_test::readFile(folder + "/out.txt");
        // The version line must match to the byte, line end included. The help text need only
        // mention --version, so its wording can change freely.
        if (c.whole) {
            EXPECT_EQ(out, c.out) << c.args;
        } else {
            EXPECT_NE(out.find(c.out), std::string::npos) << c.args << ": " << out;
        }
        // /dev/full opens normally but fails every write with "no space left". Buffered output may
        // meet that error only when it is flushed, so the exit status has to take the flush into
        // account as well.
        const std::string full = std::string("'") + FANGCOIF_BINARY + "' " + c.args +
                                 " </dev/null >/dev/full 2>/dev/null";
        const int fullStatus = std::system(full.c_str());
        // Only a normal exit with a nonzero code counts; a program killed by a signal fails here
        // too.
        EXPECT_TRUE(WIFEXITED(fullStatus) && WEXITSTATUS(fullStatus) != 0)
            << c.args << " into a full disk";
    }
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 04 00 gives 4 * 256 = 1024.
// Each char goes through uint8_t because a signed char such as 0x89 would otherwise widen with its
// upper bits set and spoil the other bytes. The caller makes sure that at + 3 is inside the
// string.
uint32_t bigEndian32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

TEST(Program, ShotWritesA1024x768Png) {
    const std::string folder = driver_test::freshFolder("program-shot");
    const driver_test::ProgramRun run =
        driver_test::runProgram(folder, "frames 1\nshot splash.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string png = driver_test::readFile(folder + "/splash.png");
    // The header fields read below end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of
    // chunk type, then width at 16 and height at 20.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian32(png, 16), 1024u);
    EXPECT_EQ(bigEndian32(png, 20), 768u);

    // The splash picture covers the frame: the shot is not an empty clear colour.
    const eng::Image image = eng::Image::load(folder + "/splash.png");
    // The size is asserted, not just expected, because the loop below reads pixels up to (1008,
    // 752).
    ASSERT_EQ(image.width(), 1024);
    ASSERT_EQ(image.height(), 768);
    // Compares every 16th pixel in both directions with the top left one, at most 64 * 48 = 3072
    // of them, and stops at the first that differs.
    bool varied = false;
    const uint32_t first = image.pixelRGBA(0, 0);
    for (int y = 0; y < 768 && !varied; y += 16)
        for (int x = 0; x < 1024 && !varied; x += 16) varied = image.pixelRGBA(x, y) != first;
    EXPECT_TRUE(varied) << "the shot shows the scene";
}

TEST(Program, BundledDemoPlaysThrough) {
    const std::string folder = driver_test::freshFolder("program-demo");
    const driver_test::ProgramRun run = driver_test::runProgram(
        folder, driver_test::readFile(std::string(FANGCOIF_SOURCE_DIR) + "/tools/demo.script"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The script names its shots by relative paths, so they are looked for in the run's folder.
    for (const char* shot :
         {"demo-01-splash.png", "demo-02-home.png", "demo-03-selection.png", "demo-04-bath.png",
          "demo-07-salon-scissors.png", "demo-09-dressup.png", "demo-12-home-shared.png"}) {
        const eng::Image image = eng::Image::load(folder + "/" + shot);
        EXPECT_EQ(image.width(), 1024) << shot;
        EXPECT_EQ(image.height(), 768) << shot;
    }
    const json state = json::parse(driver_test::readFile(folder + "/demo-state.json"));
    EXPECT_EQ(state["scene"], "HelloWorld");
    // The platform list of the state records the calls made to the platform side, in which
    // sendScreen carries the screen's name as its first argument. The && looks at the arguments of
    // sendScreen calls only, so calls without any do no harm, and each match adds 1.
    int selections = 0;
    for (const json& call : state["platform"])
        selections += call["method"] == "sendScreen" && call["args"][0] == "Fangcoif_LevelScreen";
    EXPECT_EQ(selections, 2) << "the demo visits the character selection twice";
    // The names are compared exactly, and their capitals differ: Character1 for the bath,
    // character1 for the other two.
    for (const char* screen : {"Fangcoif_Character1_bath", "Fangcoif_character1_haircut",
                               "Fangcoif_character1_dressup"}) {
        int visits = 0;
        for (const json& call : state["platform"])
            visits += call["method"] == "sendScreen" && call["args"][0] == screen;
        EXPECT_EQ(visits, 1) << "the demo plays the cat's make-over once: " << screen;
    }
}

}  // namespace

TEST(Program, AReaderThatGoesAwayEndsTheRunWithAMessage) {
    const std::string folder = driver_test::freshFolder("program-closed-pipe");
    std::ofstream script(folder + "/script.txt");
    // The dumps must go on after the reader has left, since only a write to a pipe without a
    // reader fails. A short script could fit into the pipe's buffer and end normally.
    for (int i = 0; i < 2000; ++i) script << "frames 1\ndump -\n";
    // Closing flushes the script to disk before the program opens it.
    script.close();
    // The reader takes one byte of the first dump and leaves.
    const std::string command = "bash -c \"cd '" + folder + "' && SDL_VIDEODRIVER=offscreen '" +
                                FANGCOIF_BINARY + "' --headless --script script.txt --writable '" +
                                folder + "/writable' 2>err.txt | head -c 1 >/dev/null; exit " +
                                "\\${PIPESTATUS[0]}\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A write to a closed pipe raises SIGPIPE, which by default kills the program, seen as 128 +
    // 13 = 141. Status 2 and the message require that the write returns an error instead.
    EXPECT_EQ(WEXITSTATUS(status), 2) << "not killed by SIGPIPE (141)";
    EXPECT_NE(driver_test::readFile(folder + "/err.txt").find("cannot write the state"),
              std::string::npos);
}
