// The program of the web page: the game played on the page's canvas, or, when the page's address
// names a script, the headless driver playing it frame callback by frame callback with its
// `dump -` states on the console. The page (pre.js) chooses through the command line.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameRuntimeOptions.h"
#include "engine/Browser.h"
#include "engine/BrowserSteps.h"
#include "engine/Director.h"
#include "engine/RegularFile.h"
#include "engine/Runtime.h"
#include "platform/BrowserShareSheet.h"
#include "platform/DesktopPlatform.h"
#include "tools/CommandLine.h"
#include "tools/Driver.h"

namespace {

constexpr int kExitStartFailed = 1;
constexpr int kExitBadInput = 2;
constexpr size_t kMaxScriptBytes = 64u << 20;

// What plays on the page. It lives as long as the page does: the browser ends the program by
// closing the page, never by returning from a loop. The platform side's calls are debug lines,
// printed only when the page's address asks for them (?debug).
struct PagePlay {
    PagePlay(const eng::RuntimeOptions& options, bool debugLines)
        : runtime(options), platform(eng::Director::instance().nativeRegistry(), debugLines) {}
    eng::Runtime runtime;
    DesktopPlatform platform;
    GameApp app;
};

bool startDrawing(PagePlay& page) {
    if (page.runtime.start()) return true;
    std::fprintf(stderr, "fangcoif: the page cannot draw (is WebGL available?)\n");
    return false;
}

bool startPlaying(PagePlay& page) {
    eng::Director& director = eng::Director::instance();
    // Hours of play must cost flat memory, as in a window.
    director.setKeepRecords(false);
    // The browser keeps the page's files only once they are saved to its storage.
    director.settings().setAfterFlush(eng::browser::persistStorage);
    page.platform.setKeepCalls(false);
    page.platform.install();
    page.platform.setShareSheet(
        [](const std::string& path) { offerSharedPicture(path, eng::browser::offerPicture); });
    page.platform.setBackKeyAnswer(eng::browser::tellPageLeave);
    return page.runtime.runInBrowser(page.app);
}

// The start in steps, each a task of the page short enough for a phone (the folders, the
// renderer, then the launch's own steps in the first frames): in one task it held a slow
// phone's page, its loading screen standing still, for close to half a second.
int play(const ProgramOptions& options) {
    eng::RuntimeOptions runtimeOptions = gameRuntimeOptions();
    runtimeOptions.resourcesDir = options.resourcesDir;
    runtimeOptions.writableDir = options.writableDir;
    runtimeOptions.setUpFolders = false;
    // The game's debug lines go to the console only when asked for; errors always do.
    const bool debugLines = eng::browser::pageAsks("debug");
    eng::Director::instance().debugLog().setEcho(debugLines);
    // The page's once it plays; a start that fails lets it go.
    auto* page = new PagePlay(runtimeOptions, debugLines);
    std::vector<std::function<bool()>> steps = {
        // The package's folder (its manifest read), then the saved one with the settings store.
        [runtimeOptions] {
            eng::Director::instance().fileUtils().setResourcesDir(runtimeOptions.resourcesDir);
            return true;
        },
        [runtimeOptions] {
            eng::Director::instance().useWritableDir(runtimeOptions.writableDir,
                                                     runtimeOptions.settingsFileName);
            return true;
        },
        [page] { return startDrawing(*page); },
        [page] { return startPlaying(*page); },
    };
    eng::browser::runSteps(std::move(steps), [page] {
        delete page;
        eng::browser::tellPageStopped();
    });
    return 0;
}

// A script's lines as std::getline reads them; a byte-order mark before the first is no part
// of it.
std::vector<std::string> scriptLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines[0].erase(0, 3);
    return lines;
}

struct ScriptPlay {
    std::unique_ptr<Driver> driver;
    std::vector<std::string> lines;
    size_t next = 0;
};

// One script line per browser frame, so the page stays alive while a long script plays.
bool playScriptLine(ScriptPlay& run) {
    if (run.next >= run.lines.size()) {
        std::fprintf(stderr, "fangcoif: the script ended at frame %llu\n", run.driver->frame());
        run.driver.reset();
        return false;
    }
    std::string reason;
    const size_t number = run.next + 1;
    if (!run.driver->runLine(run.lines[run.next++], &reason)) {
        std::fprintf(stderr, "fangcoif: script line %zu: %s\n", number, reason.c_str());
        run.driver.reset();
        return false;
    }
    return true;
}

int playScript(const ProgramOptions& options) {
    std::string text;
    const eng::ReadResult read = eng::readRegularFile(options.script, kMaxScriptBytes, &text);
    if (read != eng::ReadResult::Ok) {
        std::fprintf(stderr, "fangcoif: cannot read the script %s: %s\n", options.script.c_str(),
                     eng::describe(read).c_str());
        return kExitBadInput;
    }
    auto run = std::make_shared<ScriptPlay>();
    run->lines = scriptLines(text);
    DriverOptions driverOptions;
    driverOptions.resourcesDir = options.resourcesDir;
    driverOptions.writableDir = options.writableDir;
    driverOptions.echo = true;
    try {
        run->driver = std::make_unique<Driver>(driverOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fangcoif: %s\n", e.what());
        return kExitStartFailed;
    }
    eng::browser::runFrames([run] { return playScriptLine(*run); });
    return 0;
}

int start(int argc, char** argv) {
    ProgramOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, &options, &error)) {
        std::fprintf(stderr, "fangcoif: %s\n", error.c_str());
        return kExitBadInput;
    }
    if (options.headless && options.script != "-") return playScript(options);
    return play(options);
}

}  // namespace

int main(int argc, char** argv) {
    const int status = start(argc, argv);
    // The page keeps the program after main returns, so it hears of a failed start here.
    if (status != 0) eng::browser::tellPageStopped();
    return status;
}
