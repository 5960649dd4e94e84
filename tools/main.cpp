// The game program: windowed play (optionally recorded) and the headless script driver.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameApp.h"
#include "app/GameRuntimeOptions.h"
#include "engine/AtomicFile.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/StopSignal.h"
#include "platform/DesktopPlatform.h"
#include "platform/PicturesShareSheet.h"
#include "tools/CommandLine.h"
#include "tools/Driver.h"
#include "tools/Monkey.h"
#include "tools/ScriptInput.h"
#include "tools/ScriptRecorder.h"

namespace {

constexpr int kExitStartFailed = 1;
constexpr int kExitRecordFailed = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitInvariant = 3;

// A whole decimal number from lo to hi, or false.
bool parseCount(const std::string& text, unsigned long long lo, unsigned long long hi,
                unsigned long long* out) {
    if (text.empty() || text.size() > 20) return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const unsigned long long digit = static_cast<unsigned long long>(c - '0');
        if (v > (~0ULL - digit) / 10) return false;
        v = v * 10 + digit;
    }
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

// A headless run of the game; null, with the reason on standard error, when it cannot start.
std::unique_ptr<Driver> startDriver(const ProgramOptions& options, bool echo) {
    DriverOptions driverOptions;
    driverOptions.resourcesDir = options.resourcesDir;
    driverOptions.writableDir = options.writableDir;
    driverOptions.echo = echo;
    try {
        return std::make_unique<Driver>(driverOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fangcoif: %s\n", e.what());
        return nullptr;
    }
}

int runMonkey(const ProgramOptions& options) {
    eng::catchStopSignals();
    unsigned long long seed = 0;
    unsigned long long events = 0;
    if (!parseCount(options.monkeySeed, 0, ~0ULL, &seed)) {
        std::fprintf(stderr, "fangcoif: --monkey needs a whole number as its seed, not \"%s\"\n",
                     options.monkeySeed.c_str());
        return kExitBadInput;
    }
    if (!parseCount(options.monkeyEvents, 1, 1000000000ULL, &events)) {
        std::fprintf(stderr, "fangcoif: --events needs a count from 1 to 1000000000, not \"%s\"\n",
                     options.monkeyEvents.c_str());
        return kExitBadInput;
    }
    // The monkey's run is long: its debug lines are not echoed.
    std::unique_ptr<Driver> driver = startDriver(options, false);
    if (!driver) return kExitStartFailed;
    // The record is opened once play can start, so a run that cannot start keeps an older one.
    std::ofstream record;
    if (!options.recordFile.empty()) {
        record.open(options.recordFile, std::ios::trunc);
        if (!record) {
            std::fprintf(stderr, "fangcoif: cannot write the record %s\n",
                         options.recordFile.c_str());
            return kExitBadInput;
        }
    }
    // A soak of a million events must cost flat memory: no records for a dump.
    eng::Director::instance().setKeepRecords(false);
    driver->platform().setKeepCalls(false);
    MonkeyOptions monkeyOptions;
    monkeyOptions.seed = seed;
    monkeyOptions.events = static_cast<long long>(events);
    monkeyOptions.record = record.is_open() ? &record : nullptr;
    Monkey monkey(*driver, monkeyOptions);
    std::string error;
    const bool ok = monkey.run(&error);
    std::printf("%s\n", monkey.summaryLine().c_str());
    std::fflush(stdout);
    // A violated invariant tells most, then a stop; every failure is reported.
    int code = 0;
    if (!ok) {
        std::fprintf(stderr, "fangcoif: %s\n", error.c_str());
        code = kExitInvariant;
    }
    if (const int signal = eng::stopSignal()) {
        std::fprintf(stderr, "fangcoif: stopped by signal %d\n", signal);
        if (code == 0) code = 128 + signal;
    }
    if (record.is_open()) {
        record.close();
        if (!record) {
            std::fprintf(stderr, "fangcoif: the record %s could not be written\n",
                         options.recordFile.c_str());
            if (code == 0) code = kExitRecordFailed;
        }
    }
    // The monkey keeps no debug lines, sound requests or platform calls: the dump has none.
    if (!options.monkeyDump.empty() &&
        !eng::writeOutputFile(options.monkeyDump, driver->state().dump(1) + "\n")) {
        std::fprintf(stderr, "fangcoif: cannot write the state to %s: %s\n",
                     options.monkeyDump.c_str(), std::strerror(errno));
        if (code == 0) code = kExitBadInput;
    }
    return code;
}

int runHeadless(const ProgramOptions& options) {
    // Before SDL starts: a CI timeout's SIGTERM or a Ctrl-C ends the run after its current step.
    eng::catchStopSignals();
    ScriptInput input;
    std::string openError;
    if (!input.open(options.script, &openError)) {
        // A stop while the open waits (for a FIFO's writer) ends the run as any other stop.
        if (const int signal = eng::stopSignal()) {
            std::fprintf(stderr, "fangcoif: stopped by signal %d\n", signal);
            return 128 + signal;
        }
        std::fprintf(stderr, "fangcoif: cannot read the script %s: %s\n", options.script.c_str(),
                     openError.c_str());
        return kExitBadInput;
    }
    std::istream in(&input);
    // Debug lines go to the console (standard error) as in windowed play; standard output
    // carries only the `dump -` states, one JSON document a line.
    std::unique_ptr<Driver> driver = startDriver(options, true);
    if (!driver) return kExitStartFailed;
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
    eng::RuntimeOptions runtimeOptions = gameRuntimeOptions();
    runtimeOptions.resourcesDir = options.resourcesDir;
    runtimeOptions.writableDir = options.writableDir;
    // A recorded play can mark moments for the replay's shots.
    runtimeOptions.holdKey = !options.recordFile.empty();
    runtimeOptions.prefetchPictures = true;
    runtimeOptions.fullscreen = options.fullscreen;
#if defined(__GLIBC__)
    // A scene change frees the pictures and nodes of the scene left behind: glibc keeps the
    // freed pages in its heaps unless asked to hand them back.
    runtimeOptions.afterSceneChange = [] { malloc_trim(0); };
    // Every thread that allocates (the GL driver's rasterisers, the decoders) would get a heap
    // of its own, each holding on to pages it freed: two heaps keep about 15 MiB less resident
    // with no frame slower.
    if (mallopt(M_ARENA_MAX, 2) != 1)
        std::fprintf(stderr, "fangcoif: cannot limit malloc's heaps\n");
#endif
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
    // A child's share in a window also leaves a copy where a parent finds it.
    platform.setShareSheet([](const std::string& path) { sharePictureToPicturesFolder(path); });
    GameApp app;
    int code = runtime.runWindowed(app);
    app.applicationWillTerminate();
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
    if (options.help || options.version) {
        const char* text = options.help ? usageText() : versionText();
        // A closed or full standard output is a failure, never a silent success.
        if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "fangcoif: cannot write to standard output: %s\n",
                         std::strerror(errno));
            return kExitStartFailed;
        }
        return 0;
    }
    if (options.monkey) {
        if (!options.headless) {
            std::fprintf(stderr, "fangcoif: --monkey plays headless: add --headless\n");
            return kExitBadInput;
        }
        return runMonkey(options);
    }
    if (options.headless && options.fullscreen) {
        std::fprintf(stderr,
                     "fangcoif: --fullscreen is for play in a window, not a headless run\n");
        return kExitBadInput;
    }
    if (options.headless && !options.recordFile.empty()) {
        std::fprintf(stderr, "fangcoif: --record records windowed play, not a headless run\n");
        return kExitBadInput;
    }
    return options.headless ? runHeadless(options) : runWindowed(options);
}
