#pragma once
// Shared helpers of the driver suite: scratch folders, driver options and running the program.
#include <filesystem>
#include <string>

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

}  // namespace driver_test
