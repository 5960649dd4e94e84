// A whole script played headless, so that a line that parses but drives the game somewhere odd
// shows: after every line the game's invariants must hold, and at the end its state must dump.
// Each input is bounded (lines, frames, shots) so that one run stays well under a second.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/Director.h"
#include "fuzz/Finding.h"
#include "fuzz/PlayFolder.h"
#include "tools/Driver.h"
#include "tools/MonkeyInvariants.h"
#include "tools/ScriptCommand.h"

namespace {

constexpr size_t kMaxLines = 64;
constexpr long long kMaxFrames = 900;
// A shot draws the frame, which costs about as much as this many frames without drawing.
constexpr long long kShotCost = 60;

// The lines of the input worth playing: up to the first malformed one (which ends a run),
// within the budget, and with the files a dump or shot writes kept in the writable folder.
std::vector<std::string> boundedLines(const std::string& text, const std::string& folder) {
    std::vector<std::string> lines;
    long long budget = kMaxFrames;
    size_t at = 0;
    while (at <= text.size() && lines.size() < kMaxLines) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ScriptCommand c;
        if (!parseScriptLine(line, &c, nullptr)) {
            lines.push_back(line);
            break;
        }
        long long cost = 0;
        using Type = ScriptCommand::Type;
        if (c.type == Type::Frames) cost = c.frames;
        if (c.type == Type::Tap) cost = 2;
        if (c.type == Type::Drag) cost = c.steps + 2;
        if (c.type == Type::Shot) cost = kShotCost;
        if (cost > budget) break;
        budget -= cost;
        if (c.type == Type::Dump) line = "dump " + folder + "state.json";
        if (c.type == Type::Shot) line = "shot " + folder + "shot.png";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startPlay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DriverOptions options = playOptions();
    const std::vector<std::string> lines =
        boundedLines(std::string(reinterpret_cast<const char*>(data), size), options.writableDir);
    Driver driver(options);
    InvariantChecker checker(driver.app().session());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        if (!driver.runLine(lines[i], &error)) break;
        const std::string violation = checker.check(eng::Director::instance().runningScene());
        if (!violation.empty()) fault("line " + std::to_string(i + 1) + ": " + violation);
    }
    // The dump is JSON: whatever the script fed in, it must serialise.
    if (driver.state().dump().empty()) fault("an empty state");
    return 0;
}
