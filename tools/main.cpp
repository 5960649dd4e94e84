// The game program: windowed play (optionally recorded) and the headless script driver.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "platform/DesktopPlatform.h"
#include "tools/CommandLine.h"
#include "tools/Driver.h"
#include "tools/ScriptRecorder.h"

namespace {

constexpr int kExitStartFailed = 1;
constexpr int kExitBadInput = 2;

int runHeadless(const ProgramOptions& options) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "fangcoif: cannot read the script %s\n", options.script.c_str());
            return kExitBadInput;
        }
        in = &file;
    }
    DriverOptions driverOptions;
    driverOptions.resourcesDir = options.resourcesDir;
    driverOptions.writableDir = options.writableDir;
    // Debug lines go to the console (standard error) as in windowed play; standard output
    // carries only the `dump -` states, one JSON document a line.
    driverOptions.echo = true;
    std::unique_ptr<Driver> driver;
    try {
        driver = std::make_unique<Driver>(driverOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fangcoif: %s\n", e.what());
        return kExitStartFailed;
    }
    std::string error;
    const bool ok = driver->runScript(*in, &error);
    std::cout.flush();
    if (!ok) {
        std::fprintf(stderr, "fangcoif: script %s\n", error.c_str());
        return kExitBadInput;
    }
    return 0;
}

int runWindowed(const ProgramOptions& options) {
    std::ofstream recordFile;
    std::unique_ptr<ScriptRecorder> recorder;
    if (!options.recordFile.empty()) {
        recordFile.open(options.recordFile, std::ios::trunc);
        if (!recordFile) {
            std::fprintf(stderr, "fangcoif: cannot write the record %s\n",
                         options.recordFile.c_str());
            return kExitBadInput;
        }
        recorder = std::make_unique<ScriptRecorder>(recordFile);
    }

    eng::RuntimeOptions runtimeOptions;
    runtimeOptions.resourcesDir = options.resourcesDir;
    runtimeOptions.writableDir = options.writableDir;
    eng::Runtime runtime(runtimeOptions);
    if (!runtime.start()) {
        std::fprintf(stderr,
                     "fangcoif: cannot open a window (is there a display?). "
                     "Use --headless --script FILE to play a script without one.\n");
        return kExitStartFailed;
    }
    if (recorder)
        runtime.setInputObserver([&recorder](const eng::InputEvent& e) { recorder->record(e); });

    eng::Director& director = eng::Director::instance();
    DesktopPlatform platform(director.nativeRegistry(), true);
    platform.install();
    GameApp app;
    const int code = runtime.runWindowed(app);
    if (recorder) recorder->finish(director.frames());
    // The platform's methods refer to platform, which goes away with this function.
    director.nativeRegistry().clear();
    director.reset();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, &options, &error)) {
        std::fprintf(stderr, "fangcoif: %s\n%s", error.c_str(), usageText());
        return kExitBadInput;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.monkey) {
        std::fprintf(stderr, "fangcoif: --monkey is not built yet\n");
        return kExitBadInput;
    }
    if (options.headless && !options.recordFile.empty()) {
        std::fprintf(stderr, "fangcoif: --record records windowed play, not a headless run\n");
        return kExitBadInput;
    }
    return options.headless ? runHeadless(options) : runWindowed(options);
}
