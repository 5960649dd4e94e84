#pragma once
// Shared helpers of the driver suite: scratch folders, driver options and running the program.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/Driver.h"

namespace driver_test {

// An empty scratch folder for one test, under the build's test folder.
inline std::string freshFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(FANGCOIF_TEST_TMP) / "driver" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline DriverOptions optionsFor(const std::string& writable) {
    DriverOptions options;
    options.resourcesDir = FANGCOIF_RESOURCES_DIR;
    options.writableDir = writable;
    return options;
}

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the fangcoif program headless on a script in folder (its working directory; its
// writable folder is folder/writable), for at most two minutes.
ProgramRun runProgram(const std::string& folder, const std::string& script,
                      const std::string& extraArgs = "");
std::string readFile(const std::string& path);

// The program started as a child that the test can signal.
struct Child {
    std::vector<std::string> args;  // after the program's name
    int stdinFd = -1;               // standard input; -1 for /dev/null
    std::string errPath;            // standard error goes to this file; "" for /dev/null
    std::string sanitizerOptions;   // added to the child's ASAN_OPTIONS ("a=1:b=2")
};
// Starts the program headless (offscreen video); its process id.
pid_t startProgram(const Child& child);
// Waits up to limit for the child and gives its exit status; -1 when a signal ended it or it
// was still running and had to be killed.
int waitForExit(pid_t pid, std::chrono::seconds limit);
bool waitForFile(const std::string& path, std::chrono::seconds limit);
// Waits until the child catches SIGINT and SIGTERM (its handlers are installed).
bool waitForStopHandlers(pid_t pid, std::chrono::seconds limit);

}  // namespace driver_test
