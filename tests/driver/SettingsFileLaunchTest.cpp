// What a launch does with the settings file it finds in the writable folder: the player's data
// survives a file the game refuses, an entry it cannot read, a file it may not read and a
// folder it cannot write, and each is said once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "DriverTestSupport.h"
#include "engine/SettingsStore.h"
#include "tests/support/ReadOnlyFolder.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Several flushes, each with something new, then the state.
constexpr const char* kFlushes =
    "platform isAdColonyAdAvailable\n"
    "platform AdColonyVideoShown\n"
    "platform isAdColonyAdAvailable\n"
    "platform ScaleMyView 50\n"
    "dump -\n";

// The lines of standard error that contain what.
std::vector<std::string> linesWith(const std::string& text, const std::string& what) {
    std::vector<std::string> found;
    std::istringstream in(text);
    // Lines are returned in the order they were printed. A last line without a line end counts
    // too.
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos) found.push_back(line);
    return found;
}

// Sorted because a directory iterator gives no fixed order. Hidden files are listed as well, so a
// temporary file left behind by a write would show up in the comparisons.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SettingsFileLaunch, AFileThatIsNoStoreIsKeptAsideAndANewStoreWritten) {
    const std::string folder = driver_test::freshFolder("settings-foreign");
    const std::string writable = folder + "/writable";
    fs::create_directories(writable);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program starts. It is valid JSON without the format, version and values of a settings
    // file.
    std::ofstream(writable + "/settings.json") << "{\"volume\":3}\n";

    const driver_test::ProgramRun run = driver_test::runProgram(folder, "dump -\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> names = namesIn(writable);
    // Must be an ASSERT, because the lines below index both names.
    ASSERT_EQ(names.size(), 2u) << run.err;
    // The plain name sorts first, being a prefix of the other.
    EXPECT_EQ(names[0], "settings.json");
    EXPECT_EQ(names[1].rfind("settings.json.unreadable-", 0), 0u) << names[1];
    EXPECT_EQ(driver_test::readFile(writable + "/" + names[1]), "{\"volume\":3}\n");
    // The message has to give the full path of the kept file, so that a player can find it, and
    // must appear once.
    EXPECT_EQ(linesWith(run.err, "moved aside to " + writable + "/" + names[1]).size(), 1u)
        << run.err;

    // Reading the new file through a SettingsStore shows that the launch left one the store
    // accepts, with the launch's own values in it.
    eng::SettingsStore onDisk;
    onDisk.open(writable + "/settings.json");
    EXPECT_EQ(onDisk.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(onDisk.getBool("Ad_Gravity_Bottom"));
}

TEST(SettingsFileLaunch, AnEntryOfTheWrongTypeCostsOnlyItself) {
    const std::string folder = driver_test::freshFolder("settings-bad-entry");
    const std::string writable = folder + "/writable";
    fs::create_directories(writable);
    // "Other" claims to be an int and holds 1.5. The envelope and the first entry are well formed,
    // so the file as a whole is not refused.
    std::ofstream(writable + "/settings.json")
        << R"({"format":"fangcoif-settings","version":1,"values":{)"
        << R"("isAdColonyAdAvailable":{"type":"bool","value":true},)"
        << R"("Other":{"type":"int","value":1.5}}})";

    const driver_test::ProgramRun run = driver_test::runProgram(folder, "dump -\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The comparison covers the whole object: the good entry is kept, the bad one is absent, and
    // the other two are set by the launch itself.
    EXPECT_EQ(
        json::parse(run.out)["settings"],
        json({{"isAdColonyAdAvailable", true}, {"Scale_Ratio", 1.0}, {"Ad_Gravity_Bottom", true}}));
    EXPECT_EQ(linesWith(run.err, "\"Other\"").size(), 1u) << run.err;
    // The file is read again because the launch rewrites it. The dropped entry must be gone from
    // the disk too, not just from the state.
    eng::SettingsStore onDisk;
    onDisk.open(writable + "/settings.json");
    EXPECT_TRUE(onDisk.getBool("isAdColonyAdAvailable")) << "kept by the launch's flush";
    EXPECT_FALSE(onDisk.has("Other"));
}

// The game runs as a user who may not read the file. Root reads any file through two
// capabilities, so as root the game is started without them: still the owner of the build
// tree, it reaches the tree wherever that lies (another user, such as "nobody", could not
// search a folder like root's home above it).
TEST(SettingsFileLaunch, AFileTheGameMayNotReadIsLeftAlone) {
    const std::string folder = driver_test::freshFolder("settings-no-permission");
    const std::string writable = folder + "/writable";
    fs::create_directories(writable);
    const std::string path = writable + "/settings.json";
    const std::string stored =
        R"({"format":"fangcoif-settings","version":1,"values":{"isAdColonyAdAvailable":{"type":"bool","value":true}}})";
    std::ofstream(path) << stored;
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    std::string runAs;
    if (geteuid() == 0) {
        runAs =
            "setpriv --inh-caps=-dac_override,-dac_read_search "
            "--bounding-set=-dac_override,-dac_read_search ";
    }
    const std::string command = "cd '" + folder + "' && printf '" + kFlushes +
                                "' | SDL_VIDEODRIVER=offscreen timeout -k 5 120 " + runAs + "'" +
                                FANGCOIF_BINARY + "' --headless --resources '" +
                                FANGCOIF_RESOURCES_DIR + "' --writable '" + writable +
                                "' >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    const std::string err = driver_test::readFile(folder + "/err.txt");
    ASSERT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << err;

    const std::vector<std::string> said = linesWith(err, "settings");
    ASSERT_EQ(said.size(), 1u) << err;
    EXPECT_NE(said[0].find("Permission denied"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("settings are kept in memory"), std::string::npos) << said[0];
    const json state = json::parse(driver_test::readFile(folder + "/out.txt"));
    EXPECT_EQ(state["settings"]["isAdColonyAdAvailable"], true) << "set in this run, in memory";
    EXPECT_EQ(namesIn(writable), std::vector<std::string>{"settings.json"});
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0u) << "its mode is left as it was";
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(driver_test::readFile(path), stored);
}

// A writable folder on a read-only file system (or, for a user, one without write permission)
// fails every flush of the run and says so once.
TEST(SettingsFileLaunch, AFolderThatCannotBeWrittenIsSaidOnce) {
    const std::string folder = driver_test::freshFolder("settings-read-only");
    testsupport::ReadOnlyFolder writable(folder + "/writable");
    ASSERT_TRUE(writable.lock());
    const driver_test::ProgramRun run = driver_test::runProgram(folder, kFlushes);
    // Unlocked before the run's result is checked, since a failing ASSERT returns at once and
    // would skip it.
    ASSERT_TRUE(writable.unlock());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> said = linesWith(run.err, "cannot be written");
    ASSERT_EQ(said.size(), 1u) << run.err;
    // The message must also carry the system's reason, which is the one the locked folder reports.
    EXPECT_NE(said[0].find(writable.error()), std::string::npos) << said[0];
    const json state = json::parse(run.out);
    EXPECT_EQ(state["settings"]["isAdColonyAdAvailable"], true);
    // "ScaleMyView 50" is a percentage and is stored as the ratio 0.5. The settings still change
    // in memory although no flush succeeds.
    EXPECT_NEAR(state["settings"]["Scale_Ratio"].get<double>(), 0.5, 1e-6);
    // Empty means that no partial or temporary file got through either.
    EXPECT_TRUE(namesIn(folder + "/writable").empty());
}

}  // namespace
