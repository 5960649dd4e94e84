// The text the platform side hands the game: rescale requests of any bytes, between the other
// calls it makes, on a running game. A request is taken only as a percentage from 1 to 100, so
// the scene's scale always stays one the game can show, and the state still dumps as JSON.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "fuzz/Finding.h"
#include "fuzz/PlayFolder.h"
#include "platform/NativeMethods.h"
#include "tools/Driver.h"

namespace {

constexpr int kMaxCalls = 32;

// The largest scale a request may set: 100 % gives 99 / 100 + 0.01.
constexpr float kMaxScale = 1.0f + 1e-4f;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startPlay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Driver driver(playOptions());
    // The home scene, where the banner's rescale matters.
    driver.runLine("frames 200");
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    // Each line is one call: its first byte picks the method, the rest is the text.
    for (int call = 0; call < kMaxCalls && at < input.size(); ++call) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        at = end + 1;
        const char pick = line.empty() ? 'S' : line[0];
        const std::string text = line.empty() ? std::string() : line.substr(1);
        switch (pick) {
            case 'A':
                callNativeMethod("isAdColonyAdAvailable", "");
                break;
            case 'V':
                callNativeMethod("AdColonyVideoShown", "");
                break;
            case 'C':
                callNativeMethod("saveShareCallback", "");
                break;
            default:
                callNativeMethod("ScaleMyView", text);
                break;
        }
        driver.runLine("frames 40");
        const eng::Scene* scene = eng::Director::instance().runningScene();
        if (scene && !(std::isfinite(scene->scaleY()) && scene->scaleY() > 0.0f &&
                       scene->scaleY() <= kMaxScale))
            fault("a rescale request left the scene at scale " + std::to_string(scene->scaleY()));
    }
    if (driver.state().dump().empty()) fault("an empty state");
    return 0;
}
