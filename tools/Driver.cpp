#include "tools/Driver.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/GameRuntimeOptions.h"
#include "engine/AtomicFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SoundPlayer.h"
#include "engine/StopSignal.h"
#include "platform/DesktopPlatform.h"
#include "platform/NativeMethods.h"
#include "platform/ProcessGlobals.h"
#include "tools/HeadlessRuntime.h"
#include "tools/RunFolder.h"
#include "tools/ScriptCommand.h"
#include "tools/ScriptInput.h"
#include "tools/StateDump.h"

namespace {

// 14 November 2023, 22:13:20 UTC: where a driver run's clock starts.
constexpr int64_t kReplayClockStartMs = 1700000000000;

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Delivers one touch at a design point the way the platform would: in view coordinates.
void deliverTouch(eng::TouchPhase phase, float x, float y, int id) {
    eng::Director& director = eng::Director::instance();
    eng::Touch touch;
    touch.id = id;
    touch.locationInView = director.convertToView(eng::Vec2(x, y));
    director.dispatchTouches(phase, eng::TouchSet{touch});
}

}  // namespace

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    std::string writable = options_.writableDir;
    if (writable.empty()) {
        runFolder_ = std::make_unique<RunFolder>();
        writable = runFolder_->path();
        // The first line of the run, on standard error: standard output carries only dumps.
        std::fprintf(stderr,
                     "fangcoif: this run keeps its settings and photos in the fresh folder %s, "
                     "removed at its end (--writable DIR names a folder to keep)\n",
                     writable.c_str());
    }
    const std::string resources = options_.resourcesDir.empty()
                                      ? eng::FileUtils::defaultResourcesDir()
                                      : options_.resourcesDir;
    if (!headlessRuntime(resources, writable))
        throw std::runtime_error("the headless video could not start");

    eng::Director& director = eng::Director::instance();
    director.reset();
    // Names made from the time (the album's photos) come out the same in every replay.
    director.setReplayableClock(kReplayClockStartMs);
    // The make-over session is the new app's own; the process-wide values start over here.
    resetProcessGlobals();
    director.debugLog().setEcho(options_.echo);
    director.fileUtils().setResourcesDir(resources);
    if (options_.prefetchPictures) director.textureCache().decodeComingAhead();
    // Without a usable folder the run goes on with its settings in memory, as a window does.
    director.useWritableDir(writable, kSettingsFileName);
    director.soundPlayer().setBackend(eng::makeSilentSoundBackend());

    platform_ = std::make_unique<DesktopPlatform>(director.nativeRegistry(), options_.echo);
    platform_->install();
    // The kept make-over is written within the frame that keeps it: a replay writes the same.
    app_ = std::make_unique<GameApp>(MakeoverKeeper::Writes::Inline);
    app_->applicationDidFinishLaunching();
}

Driver::~Driver() {
    // The platform's methods refer to platform_; nothing may call them once it is gone.
    eng::Director& director = eng::Director::instance();
    director.nativeRegistry().clear();
    director.reset();
}

DesktopPlatform& Driver::platform() {
    return *platform_;
}
GameApp& Driver::app() {
    return *app_;
}

unsigned long long Driver::frame() const {
    return eng::Director::instance().frames();
}

nlohmann::json Driver::state() const {
    return buildStateJson(*platform_, app_->session().globals(), &app_->keeper());
}

void Driver::runFrames(long long count) {
    eng::Director& director = eng::Director::instance();
    // A stop signal ends a long run of frames at once; the script stops after this line.
    for (long long i = 0; i < count && (wholeLine_ || eng::stopSignal() == 0); ++i) director.tick();
}

bool Driver::runWholeLine(const std::string& line, std::string* error) {
    wholeLine_ = true;
    const bool ok = runLine(line, error);
    wholeLine_ = false;
    return ok;
}

bool Driver::runLine(const std::string& line, std::string* error) {
    ScriptCommand c;
    if (!parseScriptLine(line, &c, error)) return false;
    using Type = ScriptCommand::Type;
    eng::Director& director = eng::Director::instance();
    switch (c.type) {
        case Type::None:
            return true;
        case Type::Frames:
            runFrames(c.frames);
            return true;
        case Type::Touch:
            deliverTouch(c.phase, c.x1, c.y1, c.touchId);
            return true;
        case Type::Tap:
            deliverTouch(eng::TouchPhase::Began, c.x1, c.y1, 0);
            runFrames(1);
            deliverTouch(eng::TouchPhase::Ended, c.x1, c.y1, 0);
            runFrames(1);
            return true;
        case Type::Drag:
            deliverTouch(eng::TouchPhase::Began, c.x1, c.y1, 0);
            runFrames(1);
            for (int i = 1; i <= c.steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(c.steps);
                deliverTouch(eng::TouchPhase::Moved, c.x1 + (c.x2 - c.x1) * t,
                             c.y1 + (c.y2 - c.y1) * t, 0);
                runFrames(1);
            }
            deliverTouch(eng::TouchPhase::Ended, c.x2, c.y2, 0);
            runFrames(1);
            return true;
        case Type::KeyBack:
            director.dispatchBackKey();
            return true;
        case Type::Background:
            app_->applicationDidEnterBackground();
            return true;
        case Type::Foreground:
            app_->applicationWillEnterForeground();
            return true;
        case Type::PlatformCall:
            callNativeMethod(c.method, c.text);
            return true;
        case Type::PlatformFail:
            platform_->fail(c.method);
            return true;
        case Type::Dump: {
            const nlohmann::json now = state();
            if (c.text == "-") {
                // One line per dump, so a reader can split a stream of them.
                std::cout << now.dump() << '\n';
                std::cout.flush();
                return static_cast<bool>(std::cout) || fail(error, "cannot write the state");
            }
            if (!eng::writeOutputFile(c.text, now.dump(1) + "\n"))
                return fail(error,
                            "cannot write the state to " + c.text + ": " + std::strerror(errno));
            return true;
        }
        case Type::Shot: {
            eng::Runtime* runtime = headlessRuntime("", "");
            if (!runtime || !runtime->saveScreenshot(c.text))
                return fail(error, "cannot save the screenshot " + c.text);
            return true;
        }
    }
    return true;
}

bool Driver::runScript(std::istream& in, std::string* error) {
    std::string line;
    long long number = 0;
    while (eng::stopSignal() == 0) {
        const ScriptLineRead read = readScriptLine(in, &line);
        if (read == ScriptLineRead::End) break;
        ++number;
        if (read == ScriptLineRead::TooLong)
            return fail(error, "line " + std::to_string(number) + ": " + lineTooLongReason(line));
        // A stop signal during the read may have cut the line short: it does not run.
        if (eng::stopSignal() != 0) break;
        // An editor's byte-order mark is no part of the first command.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        std::string reason;
        if (!runLine(line, &reason))
            return fail(error, "line " + std::to_string(number) + ": " + reason);
    }
    if (const int signal = eng::stopSignal())
        return fail(error, "line " + std::to_string(number) + ": stopped by signal " +
                               std::to_string(signal));
    if (in.bad())
        return fail(error, "line " + std::to_string(number + 1) + ": the script cannot be read");
    return true;
}
