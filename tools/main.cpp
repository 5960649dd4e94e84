// The game program: windowed play (optionally recorded) and the headless script driver.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/StopSignal.h"
#include "platform/DesktopPlatform.h"
#include "tools/CommandLine.h"
#include "tools/Driver.h"
#include "tools/ScriptInput.h"
#include "tools/ScriptRecorder.h"

namespace {

constexpr int kExitStartFailed = 1;
constexpr int kExitRecordFailed = 1;
constexpr int kExitBadInput = 2;

int runHeadless(const ProgramOptions& options) {
    // Before SDL starts: a CI timeout's SIGTERM or a Ctrl-C ends the run after its current step.
    eng::catchStopSignals();
    ScriptInput input;
    std::string openError;
    if (!input.open(options.script, &openError)) {
        std::fprintf(stderr, "fangcoif: cannot read the script %s: %s\n", options.script.c_str(),
                     openError.c_str());
        return kExitBadInput;
    }
    std::istream in(&input);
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
    const bool ok = driver->runScript(in, &error);
    std::cout.flush();
    if (const int signal = eng::stopSignal()) {
        std::fprintf(stderr, "fangcoif: stopped by signal %d\n", signal);
        return 128 + signal;
    }
    if (!ok) {
        std::fprintf(stderr, "fangcoif: script %s%s%s\n", error.c_str(),
                     input.readError() ? ": " : "",
                     input.readError() ? std::strerror(input.readError()) : "");
        return kExitBadInput;
    }
    return 0;
}

int runWindowed(const ProgramOptions& options) {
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
    eng::Director& director = eng::Director::instance();
    // Hours of play must cost flat memory: only a script run keeps its records for a dump.
    director.setKeepRecords(false);

    // The record is opened only now that play can start, so a run that cannot play never
    // truncates an earlier record.
    std::ofstream recordFile;
    std::unique_ptr<ScriptRecorder> recorder;
    bool recordReported = false;
    auto reportRecordFailure = [&] {
        if (recordReported) return;
        recordReported = true;
        std::fprintf(stderr, "fangcoif: cannot write the record %s: %s\n",
                     options.recordFile.c_str(), std::strerror(errno));
    };
    if (!options.recordFile.empty()) {
        recordFile.open(options.recordFile, std::ios::trunc);
        if (!recordFile) {
            reportRecordFailure();
            return kExitBadInput;
        }
        recorder = std::make_unique<ScriptRecorder>(recordFile);
        runtime.setInputObserver([&](const eng::InputEvent& e) {
            if (!recorder->record(e)) reportRecordFailure();
        });
    }

    DesktopPlatform platform(director.nativeRegistry(), true);
    platform.setKeepCalls(false);
    platform.install();
    GameApp app;
    int code = runtime.runWindowed(app);
    if (recorder) {
        const bool written = recorder->finish(director.frames());
        recordFile.close();
        if (!written || recordFile.fail()) {
            reportRecordFailure();
            if (code == 0) code = kExitRecordFailed;
        }
    }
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
